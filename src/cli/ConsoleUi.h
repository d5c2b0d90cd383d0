#pragma once

#include "platform/ui/Ui.h"

#include <QTextStream>

namespace cli {

// The UI of the command-line tool: messages and errors go to the error stream; no dialogs.
class ConsoleUi : public ui::Ui {
public:
    explicit ConsoleUi(QTextStream& err) : err_(err) {}

    void message(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString directoryName(const QString&, const QString&) override { return {}; }
    void showModal(const QString&, const std::function<void(QWidget*)>&) override {}
    void endProgram(int) override { ending_ = true; }
    bool programEnding() const override { return ending_; }

    bool errorShown() const { return errorShown_; }

private:
    QTextStream& err_;
    bool ending_ = false;
    bool errorShown_ = false;
};

} // namespace cli
