#pragma once

#include <QString>

namespace ui {

// The user's own file of the dialogs' preferences: the config folder's kelmaro/dialogos.ini (INI).
QString userSettingsFile();

// The folder the user last saved to or opened from, kept in the user's own settings so that every file
// dialog starts there, across runs, and not in the program's folder.
class LastFolder {
public:
    // The user's file (userSettingsFile()); tests pass their own.
    LastFolder();
    explicit LastFolder(QString settingsFile);

    // Where a dialog starts: a bare suggested name goes into the last folder (while it exists); a
    // suggestion with a folder of its own is kept; an empty one gives the last folder itself.
    QString startAt(const QString& suggested) const;
    // After a dialog: the folder of the chosen file (or the chosen folder itself) is remembered.
    void rememberFile(const QString& path);
    void rememberFolder(const QString& folder);

    QString folder() const;

private:
    QString settingsFile_;
};

} // namespace ui
