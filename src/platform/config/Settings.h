#pragma once

#include "platform/config/Secrets.h"

#include <QString>

namespace config {

// How innings show where a person reads them: as scorers write them (15.1 for 15 1/3), or as stored.
enum class InningsDisplay { Thirds, Decimal };

// The installation's settings (an INI file), with the secrets already deciphered.
struct Settings {
    QString path; // the file they came from

    // [central]
    QString centralServer; // host or host:port
    QString centralDatabase;
    QString centralUser;
    QString centralPassword;
    QString aesKey; // fixed key of the login query, shared with the software that stores passwords

    // [database]: time-outs of every database connection, in seconds
    int connectTimeoutSeconds = 10;
    int readTimeoutSeconds = 60;
    int writeTimeoutSeconds = 60;

    // [web]
    QString webBaseUrl; // no trailing slash
    int imageTimeoutMs = 10000;

    // [publishing]
    QString ftpServer; // host or host:port
    QString ftpUser;
    QString ftpPassword;
    bool ftpPassive = false;                // active mode unless the server is behind NAT
    QString ftpTls = QStringLiteral("try"); // try, required or off: see net::FtpAccount::Tls
    int ftpConnectTimeoutMs = 15000;        // reaching the server
    int ftpStallTimeoutMs = 30000;          // no reply or no data moving for this long ends an upload
    // The league's web site: the time zone of its calendar feeds (IANA name), the length given to each
    // game there, and whether minors show by their full name (otherwise given name and surname initial).
    QString siteTimeZone = QStringLiteral("America/Santo_Domingo");
    int siteGameMinutes = 180;
    bool siteMinorsFull = false;

    // [report]
    QString contactLine;
    QString maker;

    // [display]
    InningsDisplay innings = InningsDisplay::Thirds; // innings=thirds|decimal

    // [backup]
    QString backupFolder;

    // [security]
    QString keyFile; // absolute path
};

// The backup folder when the settings name none: C:\KELMARO-BACKUP\ on Windows, ~/KELMARO-BACKUP/ elsewhere.
QString defaultBackupFolder();

// The user's own settings file: kelmaro/kelmaro.ini in the XDG config folder ($XDG_CONFIG_HOME, else
// ~/.config); where a first start writes it.
QString userSettingsPath();

// Where the program looks when no --config is given: kelmaro.ini beside the program, then the user's
// settings file. Returns the first that exists, or the user's.
QString defaultSettingsPath();

// Where a settings file's new key goes: beside it, same name, ".key" (kelmaro.ini -> kelmaro.key).
QString keyFileBeside(const QString& settingsPath);

// Writes a settings file for s at `path` (creating its folder): the passwords and the login key enciphered
// under a new key file beside it (keyFileBeside), which only the user may read. Empty optional values are
// left out. Refuses to replace an existing settings or key file unless `replace`; throws ConfigError
// naming the file.
void writeSettings(const QString& path, const Settings& s, bool replace = false);

// Reads and checks the file; throws ConfigError naming the file and the missing or bad entry.
Settings loadSettings(const QString& path);

} // namespace config
