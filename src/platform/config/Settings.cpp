#include "platform/config/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace config {

namespace {

class Reader {
public:
    Reader(const QString& path) : path_(path), ini_(path, QSettings::IniFormat) {}

    QString optional(const QString& key, const QString& fallback = {}) const {
        const QVariant v = ini_.value(key, fallback);
        // An unquoted value with commas comes back as a list: put it together again.
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", ")).trimmed();
        return v.toString().trimmed();
    }
    QString required(const QString& key) const {
        const QString v = optional(key);
        if (v.isEmpty())
            throw ConfigError(
                QStringLiteral("Falta el valor '%1' en el archivo de configuracion %2.").arg(key, path_));
        return v;
    }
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
    int positive(const QString& key, int fallback) const {
        bool ok = false;
        const int v = optional(key, QString::number(fallback)).toInt(&ok);
        if (!ok || v <= 0)
            throw ConfigError(
                QStringLiteral("El valor '%1' del archivo %2 debe ser un numero positivo.").arg(key, path_));
        return v;
    }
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

QString defaultBackupFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\KELMARO-BACKUP\\");
#else
    return QDir::homePath() + QStringLiteral("/KELMARO-BACKUP/");
#endif
}

} // namespace

QString defaultSettingsPath() {
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/kelmaro.ini");
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kelmaro/kelmaro.ini");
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
    QString keyFile = ini.optional(QStringLiteral("security/key_file"), QStringLiteral("kelmaro.key"));
    if (QFileInfo(keyFile).isRelative())
        keyFile = info.absoluteDir().filePath(keyFile);
    s.keyFile = QDir::cleanPath(keyFile);
    const QByteArray key = secrets::readKeyFile(s.keyFile);

    s.centralServer = ini.required(QStringLiteral("central/server"));
    s.centralDatabase = ini.required(QStringLiteral("central/database"));
    s.centralUser = ini.required(QStringLiteral("central/user"));
    s.centralPassword = ini.secret(QStringLiteral("central/password"), key, true);
    s.aesKey = ini.secret(QStringLiteral("central/aes_key"), key, true);

    s.webBaseUrl = ini.required(QStringLiteral("web/base_url"));
    while (s.webBaseUrl.endsWith('/'))
        s.webBaseUrl.chop(1);
    s.imageTimeoutMs = ini.positive(QStringLiteral("web/image_timeout_ms"), s.imageTimeoutMs);

    s.connectTimeoutSeconds =
        ini.positive(QStringLiteral("database/connect_timeout_s"), s.connectTimeoutSeconds);
    s.readTimeoutSeconds = ini.positive(QStringLiteral("database/read_timeout_s"), s.readTimeoutSeconds);
    s.writeTimeoutSeconds = ini.positive(QStringLiteral("database/write_timeout_s"), s.writeTimeoutSeconds);

    s.ftpServer = ini.optional(QStringLiteral("publishing/ftp_server"));
    s.ftpUser = ini.optional(QStringLiteral("publishing/ftp_user"));
    s.ftpPassword = ini.secret(QStringLiteral("publishing/ftp_password"), key, false);
    s.ftpPassive = ini.flag(QStringLiteral("publishing/passive"), s.ftpPassive);
    s.ftpConnectTimeoutMs =
        ini.positive(QStringLiteral("publishing/connect_timeout_ms"), s.ftpConnectTimeoutMs);
    s.ftpStallTimeoutMs = ini.positive(QStringLiteral("publishing/stall_timeout_ms"), s.ftpStallTimeoutMs);

    s.contactLine = ini.optional(QStringLiteral("report/contact_line"));
    s.maker = ini.optional(QStringLiteral("report/maker"));
    const QString innings =
        ini.optional(QStringLiteral("display/innings"), QStringLiteral("thirds")).toLower();
    if (innings == QLatin1String("decimal"))
        s.innings = InningsDisplay::Decimal;
    else if (innings != QLatin1String("thirds"))
        throw ConfigError(
            QStringLiteral("El valor 'display/innings' del archivo %1 debe ser thirds o decimal.").arg(path));
    s.backupFolder = ini.optional(QStringLiteral("backup/folder"), defaultBackupFolder());
    return s;
}

} // namespace config
