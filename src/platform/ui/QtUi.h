/*
 * Shows the program's messages, questions and file dialogs with Qt over the window that has focus,
 * and ends the program by closing every top-level window before stopping the main loop.
 */
#pragma once

#include "platform/ui/Ui.h"

namespace ui {

// The interactive implementation: Qt message boxes and file dialogs over the active window.
class QtUi : public Ui {
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    QString openFileName(const QString& caption, const QString& directory, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) override;
    QString exportFileName(const QString& caption, const QString& suggested, const QString& filter) override;
    QString directoryName(const QString& caption, const QString& directory) override;
    void showModal(const QString& title, const std::function<void(QWidget* parent)>& show) override;
    void endProgram(int exitCode) override;
    bool programEnding() const override { return ending_; }

private:
    // Set by endProgram and never cleared; programEnding() reports it so that code running after a
    // dialog has closed can tell the program is stopping.
    bool ending_ = false;
};

} // namespace ui
