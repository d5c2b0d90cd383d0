#pragma once

// Runs kelmaro-cli in-process; for the tests that link the cli library.

#include "cli/Cli.h"
#include "platform/config/Settings.h"
#include "support/CentralFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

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

// A central fixture whose league T1 holds leagueSql, and its user 7 on the command line: a settings file
// in a folder of its own (dir), the password in the environment variable passwordEnv.
struct CliLeague {
    CliLeague(const QString& leagueSql, const char* passwordEnv) : passwordEnv_(passwordEnv) {
        if (!leagueSql.isEmpty())
            fixture.league->exec(leagueSql);
        settingsFile = writeCliSettings(dir.path(), fixture.settings());
        if (settingsFile.isEmpty())
            throw std::runtime_error("cannot write the command line's settings file");
        qputenv(passwordEnv, "Secreta1");
    }
    // kelmaro-cli --config FILE --user 7 --password-env VAR --league T1 args... (FILE: config, or the
    // settings file written for the fixture)
    CliResult run(const QStringList& args, const QString& config = {}) const {
        return runCli(QStringList{"--config", config.isEmpty() ? settingsFile : config, "--user", "7",
                                  "--password-env", QString::fromLatin1(passwordEnv_), "--league", "T1"} +
                      args);
    }

    CentralFixture fixture;
    QTemporaryDir dir;
    QString settingsFile;

private:
    QByteArray passwordEnv_;
};
