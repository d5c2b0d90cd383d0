/*
 * Stands in for the user interface in tests. Every call appends an entry of its kind and text to
 * log. Questions and dialogs take their answers from queues the test fills beforehand, and
 * endProgram only records the request.
 */
#include "support/ScriptedUi.h"

namespace ui {

bool ScriptedUi::question(const QString& text) {
    log << Entry{Entry::Question, text};
    // An empty queue answers false, so an unscripted question reads as "no".
    return answers.isEmpty() ? false : answers.dequeue();
}

QString ScriptedUi::openFileName(const QString& caption, const QString&, const QString&) {
    log << Entry{Entry::OpenFile, caption};
    // The open, save and folder dialogs all dequeue from the same fileNames queue, so the queue
    // must list the answers in the order the dialogs appear. An empty queue returns an empty
    // string, which reads as a cancel.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedUi::saveFileName(const QString& caption, const QString& suggested, const QString&) {
    log << Entry{Entry::SaveFile, caption};
    // Recorded even when the dialog is cancelled.
    suggestedNames << suggested;
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedUi::directoryName(const QString& caption, const QString&) {
    log << Entry{Entry::Directory, caption};
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

void ScriptedUi::showModal(const QString& title, const std::function<void(QWidget*)>& show) {
    log << Entry{Entry::Modal, title};
    if (runModals)
        show(nullptr);
}

void ScriptedUi::endProgram(int code) {
    log << Entry{Entry::End, QString::number(code)};
    // The program is not ended; programEnding() reports true from here on, and the code is kept
    // for the test to check.
    ending = true;
    exitCode = code;
}

QStringList ScriptedUi::texts(Entry::Kind kind) const {
    QStringList out;
    for (const Entry& e : log)
        if (e.kind == kind)
            out << e.text;
    return out;
}

} // namespace ui
