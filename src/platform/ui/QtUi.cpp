/*
 * Shows the program's messages, questions and file dialogs with Qt, each over the window that has
 * focus, and ends the program. Every file dialog builds a LastFolder over the user's settings
 * file: the dialog starts at startAt() of the caller's suggestion, and whatever comes back is
 * remembered for the next dialog, in this run or a later one. exportFileName also turns off the
 * dialog's overwrite question and gives the name the extension of the filter the user picked.
 */
#include "platform/ui/QtUi.h"

#include "platform/ui/LastFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace ui {

namespace {
// QApplication::activeWindow() is null when no window of the application has focus, and then the
// box or dialog is shown without a parent.
QWidget* parentWindow() {
    return QApplication::activeWindow();
}
} // namespace

void QtUi::message(const QString& text) {
    QMessageBox::information(parentWindow(), QApplication::applicationDisplayName(), text);
}

void QtUi::error(const QString& text) {
    QMessageBox::critical(parentWindow(), QApplication::applicationDisplayName(), text);
}

bool QtUi::question(const QString& text) {
    return QMessageBox::question(parentWindow(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Every file dialog starts in the folder the user last used.
QString QtUi::openFileName(const QString& caption, const QString& directory, const QString& filter) {
    // A new LastFolder on each call reads the user's settings file, so a folder chosen in one
    // dialog is where the next one starts.
    LastFolder last;
    const QString path =
        QFileDialog::getOpenFileName(parentWindow(), caption, last.startAt(directory), filter);
    last.rememberFile(path);
    return path;
}

QString QtUi::saveFileName(const QString& caption, const QString& suggested, const QString& filter) {
    LastFolder last;
    const QString path =
        QFileDialog::getSaveFileName(parentWindow(), caption, last.startAt(suggested), filter);
    last.rememberFile(path);
    return path;
}

QString QtUi::exportFileName(const QString& caption, const QString& suggested, const QString& filter) {
    LastFolder last;
    QString selected;
    const QString path = QFileDialog::getSaveFileName(parentWindow(), caption, last.startAt(suggested),
                                                      filter, &selected, QFileDialog::DontConfirmOverwrite);
    last.rememberFile(path);
    // For example, "informe" chosen under "Libro (*.xls);;Texto (*.txt)" with "Libro (*.xls)"
    // selected comes back as "informe.xls". A cancelled dialog's empty path is returned untouched
    // so that it still means cancel.
    return path.isEmpty() ? path : withFilterSuffix(path, filter, selected);
}

QString QtUi::directoryName(const QString& caption, const QString& directory) {
    LastFolder last;
    const QString folder =
        QFileDialog::getExistingDirectory(parentWindow(), caption, last.startAt(directory));
    last.rememberFolder(folder);
    return folder;
}

void QtUi::showModal(const QString&, const std::function<void(QWidget* parent)>& show) {
    show(parentWindow());
}

void QtUi::endProgram(int exitCode) {
    // Set before the windows close, so that code resumed when a modal loop returns can check
    // programEnding() and stop.
    ending_ = true;
    // Modal dialogs run their own loops: close every window so each returns, then stop the main loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::exit(exitCode);
}

} // namespace ui
