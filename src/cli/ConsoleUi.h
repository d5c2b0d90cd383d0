#pragma once

#include "platform/ui/Ui.h"

#include <QTextStream>

namespace cli {

// The UI of the command-line tool: messages and errors go to the error stream; no dialogs.
class ConsoleUi : public ui::HeadlessUi {
public:
    explicit ConsoleUi(QTextStream& err) : err_(err) {}

    void message(const QString& text) override;
    void error(const QString& text) override;

    bool errorShown() const { return errorShown_; }

private:
    QTextStream& err_;
    bool errorShown_ = false;
};

} // namespace cli
