/*
 * Reads and writes the INI settings file and the key file next to it. Reader wraps QSettings with
 * trimmed values, required keys, deciphered secrets, positive integers and booleans, and its
 * errors name both the key and the file. loadSettings finds the key file from security/key_file
 * relative to the settings folder, reads it, then fills a Settings whose own field values serve as
 * defaults for absent keys. writeSettings makes a new key on every call, enciphers the secrets
 * with it, writes both files as ".nuevo" and renames them over the targets.
 */
#include "platform/config/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimeZone>

namespace config {

namespace {

class Reader {
public:
    Reader(const QString& path) : path_(path), ini_(path, QSettings::IniFormat) {}

    // An absent key returns the fallback, trimmed as well. An unquoted "a, b" comes back from
    // QSettings as a two-item list and is joined as "a, b".
    QString optional(const QString& key, const QString& fallback = {}) const {
        const QVariant v = ini_.value(key, fallback);
        // An unquoted value with commas comes back as a list: put it together again.
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", ")).trimmed();
        return v.toString().trimmed();
    }
    // A key that is present but blank counts as missing.
    QString required(const QString& key) const {
        const QString v = optional(key);
        if (v.isEmpty())
            throw ConfigError(
                QStringLiteral("Falta el valor '%1' en el archivo de configuracion %2.").arg(key, path_));
        return v;
    }
    // An empty optional secret is returned empty without deciphering; decrypt errors are rethrown
    // with the file and key named.
    QString secret(const QString& key, const QByteArray& cipherKey, bool isRequired) const {
        const QString v = isRequired ? required(key) : optional(key);
        if (v.isEmpty())
            return {};
        try {
            return secrets::decrypt(v, cipherKey);
        } catch (const ConfigError& e) {
            throw ConfigError(QStringLiteral("Configuracion %1, valor '%2': %3.").arg(path_, key, e.text()));
        }
    }
    // The fallback goes in as text, so an absent key yields it. "0", "-5" and "abc" all throw.
    int positive(const QString& key, int fallback) const {
        bool ok = false;
        const int v = optional(key, QString::number(fallback)).toInt(&ok);
        if (!ok || v <= 0)
            throw ConfigError(
                QStringLiteral("El valor '%1' del archivo %2 debe ser un numero positivo.").arg(key, path_));
        return v;
    }
    // Case-insensitive: true/1/yes and false/0/no are accepted; anything else, such as "on",
    // throws.
    bool flag(const QString& key, bool fallback) const {
        const QString v =
            optional(key, fallback ? QStringLiteral("true") : QStringLiteral("false")).toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no"))
            return false;
        throw ConfigError(
            QStringLiteral("El valor '%1' del archivo %2 debe ser true o false.").arg(key, path_));
    }
    bool has(const QString& key) const { return ini_.contains(key); }
    QSettings::Status status() const { return ini_.status(); }

private:
    QString path_;
    QSettings ini_;
};

} // namespace

// Both forms end with a separator, so callers can append a file name directly.
QString defaultBackupFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\KELMARO-BACKUP\\");
#else
    return QDir::homePath() + QStringLiteral("/KELMARO-BACKUP/");
#endif
}

QString userSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kelmaro/kelmaro.ini");
}

// A file beside the executable takes precedence over the per-user location.
QString defaultSettingsPath() {
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/kelmaro.ini");
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return userSettingsPath();
}

// Named after the settings file's complete base name: "/x/kelmaro.ini" gives "/x/kelmaro.key", and
// "a.b.ini" gives "a.b.key".
QString keyFileBeside(const QString& settingsPath) {
    const QFileInfo info(settingsPath);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".key"));
}

void writeSettings(const QString& path, const Settings& s, bool replace) {
    const QFileInfo info(path);
    const QString keyPath = keyFileBeside(path);
    // Without replace, an existing settings file or key file aborts before anything is written.
    for (const QString& existing : {info.absoluteFilePath(), keyPath})
        if (!replace && QFileInfo::exists(existing))
            throw ConfigError(QStringLiteral("El archivo %1 ya existe; no se reemplaza.").arg(existing));
    if (!QDir().mkpath(info.absolutePath()))
        throw ConfigError(QStringLiteral("No se pudo crear la carpeta %1.").arg(info.absolutePath()));

    // Written beside the target and renamed over it, so a failure leaves the old file (or none) behind;
    // QSettings would otherwise merge with what the old file held.
    const QString fresh = info.absoluteFilePath() + QStringLiteral(".nuevo");
    QFile::remove(fresh);
    const QString freshKey = keyPath + QStringLiteral(".nuevo");
    QFile::remove(freshKey);
    // A new key on every write, so all secrets are enciphered again and the old key file is
    // replaced.
    const QByteArray key = secrets::newKey();
    secrets::writeKeyFile(freshKey, key);
    {
        QSettings ini(fresh, QSettings::IniFormat);
        // Empty values are left out, so loading falls back to defaults or reports missing keys.
        // encrypt never returns empty text, so both central secrets are always written; the FTP
        // password has its own guard.
        const auto put = [&ini](const char* name, const QString& value) {
            if (!value.isEmpty())
                ini.setValue(QLatin1String(name), value);
        };
        put("central/server", s.centralServer);
        put("central/database", s.centralDatabase);
        put("central/user", s.centralUser);
        put("central/password", secrets::encrypt(s.centralPassword, key));
        put("central/aes_key", secrets::encrypt(s.aesKey, key));
        put("web/base_url", s.webBaseUrl);
        put("publishing/ftp_server", s.ftpServer);
        put("publishing/ftp_user", s.ftpUser);
        if (!s.ftpPassword.isEmpty())
            put("publishing/ftp_password", secrets::encrypt(s.ftpPassword, key));
        put("backup/folder", s.backupFolder);
        // Only the file name is stored; loadSettings resolves it against the settings folder.
        put("security/key_file", QFileInfo(keyPath).fileName());
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            QFile::remove(fresh);
            QFile::remove(freshKey);
            throw ConfigError(
                QStringLiteral("No se pudo escribir el archivo de configuracion %1.").arg(path));
        }
    }
    // The settings file is left readable by its owner only, like the key.
    QFile::setPermissions(fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Both targets are removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(keyPath);
    QFile::remove(info.absoluteFilePath());
    if (!QFile::rename(freshKey, keyPath) || !QFile::rename(fresh, info.absoluteFilePath()))
        throw ConfigError(QStringLiteral("No se pudo escribir el archivo de configuracion %1.").arg(path));
}

Settings loadSettings(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw ConfigError(QStringLiteral("No existe el archivo de configuracion %1.").arg(path));
    if (!info.isReadable())
        throw ConfigError(QStringLiteral("No se puede leer el archivo de configuracion %1.").arg(path));
    Reader ini(path);
    if (ini.status() != QSettings::NoError)
        throw ConfigError(QStringLiteral("El archivo de configuracion %1 no es valido.").arg(path));

    Settings s;
    s.path = info.absoluteFilePath();
    // Defaults to "kelmaro.key"; a relative name is resolved against the settings folder, and
    // cleanPath removes "./" and "..".
    QString keyFile = ini.optional(QStringLiteral("security/key_file"), QStringLiteral("kelmaro.key"));
    if (QFileInfo(keyFile).isRelative())
        keyFile = info.absoluteDir().filePath(keyFile);
    s.keyFile = QDir::cleanPath(keyFile);
    // The key is read before any value is checked, so a missing or exposed key file fails first.
    const QByteArray key = secrets::readKeyFile(s.keyFile);

    s.centralServer = ini.required(QStringLiteral("central/server"));
    s.centralDatabase = ini.required(QStringLiteral("central/database"));
    s.centralUser = ini.required(QStringLiteral("central/user"));
    s.centralPassword = ini.secret(QStringLiteral("central/password"), key, true);
    s.aesKey = ini.secret(QStringLiteral("central/aes_key"), key, true);

    // Without a web server the reports print without pictures.
    s.webBaseUrl = ini.optional(QStringLiteral("web/base_url"));
    // Every trailing slash is removed: "a/b//" becomes "a/b".
    while (s.webBaseUrl.endsWith('/'))
        s.webBaseUrl.chop(1);
    // The defaults come from the field values of a freshly built Settings.
    s.imageTimeoutMs = ini.positive(QStringLiteral("web/image_timeout_ms"), s.imageTimeoutMs);

    s.connectTimeoutSeconds =
        ini.positive(QStringLiteral("database/connect_timeout_s"), s.connectTimeoutSeconds);
    s.readTimeoutSeconds = ini.positive(QStringLiteral("database/read_timeout_s"), s.readTimeoutSeconds);
    s.writeTimeoutSeconds = ini.positive(QStringLiteral("database/write_timeout_s"), s.writeTimeoutSeconds);

    s.ftpServer = ini.optional(QStringLiteral("publishing/ftp_server"));
    s.ftpUser = ini.optional(QStringLiteral("publishing/ftp_user"));
    s.ftpPassword = ini.secret(QStringLiteral("publishing/ftp_password"), key, false);
    s.ftpPassive = ini.flag(QStringLiteral("publishing/passive"), s.ftpPassive);
    // Lowercased first, so "Try" is accepted; only try, required and off pass.
    s.ftpTls = ini.optional(QStringLiteral("publishing/tls"), s.ftpTls).toLower();
    if (!QStringList{QStringLiteral("try"), QStringLiteral("required"), QStringLiteral("off")}.contains(
            s.ftpTls))
        throw ConfigError(
            QStringLiteral("El valor 'publishing/tls' del archivo %1 debe ser try, required u off.")
                .arg(path));
    s.ftpConnectTimeoutMs =
        ini.positive(QStringLiteral("publishing/connect_timeout_ms"), s.ftpConnectTimeoutMs);
    s.ftpStallTimeoutMs = ini.positive(QStringLiteral("publishing/stall_timeout_ms"), s.ftpStallTimeoutMs);
    s.siteTimeZone = ini.optional(QStringLiteral("publishing/time_zone"), s.siteTimeZone);
    // The zone must be an IANA identifier that Qt knows.
    if (!QTimeZone(s.siteTimeZone.toLatin1()).isValid())
        throw ConfigError(
            QStringLiteral("El valor 'publishing/time_zone' del archivo %1 no es una zona horaria "
                           "conocida (por ejemplo America/Santo_Domingo): %2.")
                .arg(path, s.siteTimeZone));
    s.siteGameMinutes = ini.positive(QStringLiteral("publishing/game_minutes"), s.siteGameMinutes);
    // Defaults to "initial"; only "full" sets siteMinorsFull.
    const QString minors =
        ini.optional(QStringLiteral("publishing/minors"), QStringLiteral("initial")).toLower();
    if (minors != QLatin1String("initial") && minors != QLatin1String("full"))
        throw ConfigError(
            QStringLiteral("El valor 'publishing/minors' del archivo %1 debe ser initial o full.").arg(path));
    s.siteMinorsFull = minors == QLatin1String("full");

    s.contactLine = ini.optional(QStringLiteral("report/contact_line"));
    s.maker = ini.optional(QStringLiteral("report/maker"));
    const QString innings =
        ini.optional(QStringLiteral("display/innings"), QStringLiteral("thirds")).toLower();
    // "thirds", the default, keeps s.innings as it was built; "decimal" switches it; anything else
    // throws.
    if (innings == QLatin1String("decimal"))
        s.innings = InningsDisplay::Decimal;
    else if (innings != QLatin1String("thirds"))
        throw ConfigError(
            QStringLiteral("El valor 'display/innings' del archivo %1 debe ser thirds o decimal.").arg(path));
    // An absent folder falls back to the platform default.
    s.backupFolder = ini.optional(QStringLiteral("backup/folder"), defaultBackupFolder());
    return s;
}

} // namespace config
