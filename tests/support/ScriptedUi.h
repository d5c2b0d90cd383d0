#pragma once

#include "platform/ui/Ui.h"

#include <QQueue>
#include <QVector>

namespace ui {

// For tests: records every message and answers questions and file dialogs from queues.
class ScriptedUi : public Ui {
public:
    struct Entry {
        enum Kind { Message, Error, Question, OpenFile, SaveFile, Directory, Modal, End } kind;
        QString text;
    };

    void message(const QString& text) override { log << Entry{Entry::Message, text}; }
    void error(const QString& text) override { log << Entry{Entry::Error, text}; }
    bool question(const QString& text) override;
    QString openFileName(const QString& caption, const QString& directory, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) override;
    QString directoryName(const QString& caption, const QString& directory) override;
    void showModal(const QString& title, const std::function<void(QWidget* parent)>& show) override;
    void endProgram(int exitCode) override;
    bool programEnding() const override { return ending; }

    // Texts of the entries of one kind, in order.
    QStringList texts(Entry::Kind kind) const;
    QStringList messages() const { return texts(Entry::Message); }
    QStringList errors() const { return texts(Entry::Error); }
    void clear() {
        log.clear();
        suggestedNames.clear();
    }

    QVector<Entry> log;
    QQueue<bool> answers;      // for question(); empty queue answers "no"
    QQueue<QString> fileNames; // for the file and folder dialogs; empty queue cancels
    bool runModals = false;    // when true, showModal() calls its builder with no parent
    bool ending = false;
    int exitCode = 0;
    QStringList suggestedNames; // the names the save dialogs offered, in order
};

} // namespace ui
