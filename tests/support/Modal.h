#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

// Acts once on the next modal dialog of type T when it shows, while the returned object lives: it stops
// at the end of its scope, so it never acts on a later test's dialog. A modal window still up after the
// limit (one of another type, or one the action left open) is closed and the test fails naming it, so a
// wrong dialog never hangs the run; a dialog that never came fails the test when the wait ends.
class ModalWait {
public:
    ModalWait(const char* type, std::function<bool(QWidget*)> tryAct, std::chrono::milliseconds limit)
        : type_(type), timer_(std::make_unique<QTimer>()) {
        clock_.start();
        timer_->setInterval(20);
        QObject::connect(timer_.get(), &QTimer::timeout, [this, tryAct, limit] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && tryAct(modal)) {
                acted_ = true;
                timer_->stop();
            } else if (clock_.hasExpired(limit.count())) {
                timer_->stop();
                ADD_FAILURE() << "no " << type_ << " within " << limit.count() << " ms"
                              << (modal
                                      ? std::string(", closed the modal ") + modal->metaObject()->className()
                                      : std::string());
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else if (modal)
                    modal->close();
            }
        });
        timer_->start();
    }
    ~ModalWait() {
        if (!acted_ && timer_->isActive())
            ADD_FAILURE() << "no " << type_ << " was shown";
    }
    ModalWait(ModalWait&&) = default;
    bool acted() const { return acted_; }

private:
    const char* type_;
    std::unique_ptr<QTimer> timer_;
    QElapsedTimer clock_;
    bool acted_ = false;
};

template <class T>
[[nodiscard]] ModalWait whenModal(std::function<void(T*)> act,
                                  std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return ModalWait(
        T::staticMetaObject.className(),
        [act](QWidget* modal) {
            auto* dialog = qobject_cast<T*>(modal);
            if (dialog)
                act(dialog);
            return dialog != nullptr;
        },
        limit);
}
