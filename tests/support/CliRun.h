#pragma once

// Runs kelmaro-cli in-process; for the tests that link the cli library.

#include "cli/Cli.h"
#include "platform/config/Settings.h"
#include "support/CentralFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>
#include <utility>

struct CliResult {
    int rc;
    QString out;
    QString err;
};

inline CliResult runCli(const QStringList& args, const QString& input = {}) {
    QString in = input, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    const int rc = cli::run(args, inStream, outStream, errStream);
    return {rc, out, err};
}

// Writes dir/k.ini for the central server of s, its secrets enciphered under a new dir/k.key; returns the
// settings file's path, or an empty string when it could not be written.
inline QString writeCliSettings(const QString& dir, const config::Settings& s) {
    const QString key = QDir(dir).filePath(QStringLiteral("k.key"));
    if (runCli({"config", "new-key", key}).rc != 0)
        return {};
    const auto enc = [&](const QString& v) {
        return runCli({"config", "encrypt", "--key-file", key}, v + "\n").out.trimmed();
    };
    const QString path = QDir(dir).filePath(QStringLiteral("k.ini"));
    QFile ini(path);
    if (!ini.open(QIODevice::WriteOnly))
        return {};
    ini.write(QStringLiteral("[central]\nserver=%1\ndatabase=%2\nuser=%3\npassword=%4\naes_key=%5\n"
                             "[web]\nbase_url=%6\n[security]\nkey_file=k.key\n")
                  .arg(s.centralServer, s.centralDatabase, s.centralUser, enc(s.centralPassword),
                       enc(s.aesKey), s.webBaseUrl)
                  .toUtf8());
    return path;
}

// kelmaro-cli as one user of the central server of `settings`: a settings file in a folder of its own
// (dir), the user's password in the environment variable passwordEnv, and the league the commands work on
// (none when empty: the commands before a league is chosen).
struct CliUser {
    CliUser(const config::Settings& settings, QString user, const char* passwordEnv,
            const QByteArray& password, QString league = {})
        : user(std::move(user)), league(std::move(league)), passwordEnv_(passwordEnv) {
        settingsFile = writeCliSettings(dir.path(), settings);
        if (settingsFile.isEmpty())
            throw std::runtime_error("cannot write the command line's settings file");
        qputenv(passwordEnv, password);
    }
    // kelmaro-cli --config FILE --user USER --password-env VAR [--league LEAGUE] args... (FILE: config, or
    // the settings file written here)
    CliResult run(const QStringList& args, const QString& config = {}) const {
        QStringList login{"--config",       config.isEmpty() ? settingsFile : config, "--user", user,
                          "--password-env", QString::fromLatin1(passwordEnv_)};
        if (!league.isEmpty())
            login << "--league" << league;
        return runCli(login + args);
    }

    QTemporaryDir dir;
    QString settingsFile;
    QString user;
    QString league;

private:
    QByteArray passwordEnv_;
};

namespace testsupport {
// A central fixture whose league T1 holds leagueSql.
struct SeededCentral {
    explicit SeededCentral(const QString& leagueSql) {
        if (!leagueSql.isEmpty())
            fixture.league->exec(leagueSql);
    }
    CentralFixture fixture;
};
} // namespace testsupport

// A central fixture whose league T1 holds leagueSql, and its user 7 on league T1 on the command line.
struct CliLeague : testsupport::SeededCentral, CliUser {
    CliLeague(const QString& leagueSql, const char* passwordEnv)
        : SeededCentral(leagueSql),
          CliUser(fixture.settings(), QStringLiteral("7"), passwordEnv, "Secreta1", QStringLiteral("T1")) {}
};
