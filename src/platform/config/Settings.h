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
    bool ftpPassive = false;         // active mode unless the server is behind NAT
    int ftpConnectTimeoutMs = 15000; // reaching the server
    int ftpStallTimeoutMs = 30000;   // no reply or no data moving for this long ends an upload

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

// Where the program looks when no --config is given: kelmaro.ini beside the program, then the user's
// config folder. Returns the first that exists, or the last candidate.
QString defaultSettingsPath();

// Reads and checks the file; throws ConfigError naming the file and the missing or bad entry.
Settings loadSettings(const QString& path);

} // namespace config
