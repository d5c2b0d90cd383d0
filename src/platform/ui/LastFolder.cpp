/*
 * Keeps the folder used by the last file dialog in an INI file under the user's generic config
 * folder, and uses it as the starting place for a suggested file name.
 */
#include "platform/ui/LastFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ui {

namespace {
const QString Key = QStringLiteral("dialogos/ultima_carpeta");
}

QString userSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kelmaro/dialogos.ini");
}

LastFolder::LastFolder() : LastFolder(userSettingsFile()) {}

LastFolder::LastFolder(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

QString LastFolder::folder() const {
    const QString folder = QSettings(settingsFile_, QSettings::IniFormat).value(Key).toString();
    // A remembered folder that is no longer a directory counts as none.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString LastFolder::startAt(const QString& suggested) const {
    const QString last = folder();
    if (last.isEmpty())
        return suggested;
    if (suggested.isEmpty())
        return last;
    // Only a bare file name moves into the last folder: "reporte.pdf" becomes that folder plus
    // "reporte.pdf", while "sub/reporte.pdf" or an absolute path is returned unchanged.
    if (QFileInfo(suggested).isRelative() && !suggested.contains(u'/') && !suggested.contains(u'\\'))
        return QDir(last).filePath(suggested);
    return suggested;
}

void LastFolder::rememberFile(const QString& path) {
    if (!path.isEmpty())
        rememberFolder(QFileInfo(path).absolutePath());
}

void LastFolder::rememberFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    // Stored as an absolute path, so a relative folder is resolved against the current directory
    // at the time of the call.
    settings.setValue(Key, QDir(folder).absolutePath());
}

} // namespace ui
