#pragma once

// Runs kelmaro-cli in-process; for the tests that link the cli library.

#include "cli/Cli.h"
#include "platform/config/Settings.h"

#include <QDir>
#include <QFile>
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
