#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace ui {

// Every message box, question, file dialog and the default error handler go through this interface.
// The program installs QtUi; tests install ScriptedUi.
class Ui {
public:
    virtual ~Ui() = default;

    virtual void message(const QString& text) = 0;
    // The application's default error handler: a standard box with the error's text; the program goes on.
    virtual void error(const QString& text) = 0;
    virtual bool question(const QString& text) = 0;
    // Empty result: the user cancelled.
    virtual QString openFileName(const QString& caption, const QString& directory, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) = 0;
    // The save dialog of an export that asks itself before replacing a file: the dialog does not ask, and
    // the name comes back with the extension of the type the user picked in `filter`.
    virtual QString exportFileName(const QString& caption, const QString& suggested, const QString& filter) {
        return saveFileName(caption, suggested, filter);
    }
    virtual QString directoryName(const QString& caption, const QString& directory) = 0;
    // Shows a modal window built by `build` (a report preview, for instance). Scripted UIs record the title.
    virtual void showModal(const QString& title, const std::function<void(QWidget* parent)>& show) = 0;
    // Ends the program: the main loop stops and the dialogs close.
    virtual void endProgram(int exitCode) = 0;
    virtual bool programEnding() const = 0;
};

// A UI without windows: questions answer no, file dialogs are cancelled, modal windows are not shown.
// Subclasses say where messages and errors go.
class HeadlessUi : public Ui {
public:
    bool question(const QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString directoryName(const QString&, const QString&) override { return {}; }
    void showModal(const QString&, const std::function<void(QWidget*)>&) override {}
    void endProgram(int) override { ending_ = true; }
    bool programEnding() const override { return ending_; }

private:
    bool ending_ = false;
};

Ui& current();
// Installs ui as the program-wide interface (not owned); returns the previous one.
Ui* install(Ui* ui);

// Runs a handler; any exception goes to the default error handler and the program goes on.
// Returns false when the handler failed.
bool guarded(const std::function<void()>& handler);

// A handler run guarded, as a slot: callable with the arguments the handler takes, so that a signal hands
// it the first ones of its own, as Qt does with any slot.
template <typename Receiver, typename Handler> struct GuardedSlot {
    Receiver* receiver;
    Handler handler;

    template <typename... Args> static constexpr bool takes() {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            return std::is_invocable_v<const Handler&, Receiver*, Args...>;
        else
            return std::is_invocable_v<const Handler&, Args...>;
    }

    template <typename... Args>
    requires(takes<Args...>()) void operator()(Args&&... args) const {
        guarded([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(handler, receiver, std::forward<Args>(args)...);
            else
                std::invoke(handler, std::forward<Args>(args)...);
        });
    }
};

// Connects a widget's signal (a button's click, an action, a grid's click...) to a handler that runs
// guarded. handler is a member function of receiver or a callable, taking the signal's first arguments
// or none. The connection ends with receiver.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver,
                            GuardedSlot<Receiver, Handler>{receiver, std::move(handler)});
}

// `path` with the extension of the filter entry `selected` ("Libro (*.xlsx)"): kept when it is one of that
// entry's extensions (in any case), else another entry's extension is replaced, else the entry's first
// extension is added. Unchanged when the entry names no extension ("*").
QString withFilterSuffix(const QString& path, const QString& filter, const QString& selected);

// The text a caught exception carries (the server's text for database errors).
QString errorText(const std::exception& e);

} // namespace ui
