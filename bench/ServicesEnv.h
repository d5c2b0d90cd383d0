#pragma once

// The private server of run/services.env (or of the file named by KELMARO_SERVICES_ENV), for the
// benchmark programs.

#include "login/LeagueContext.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <algorithm>

namespace bench {

inline QHash<QString, QString> readServicesEnv() {
    QString path = qEnvironmentVariable("KELMARO_SERVICES_ENV");
    if (path.isEmpty())
        path = QStringLiteral(KELMARO_SOURCE_DIR "/run/services.env");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("No se puede leer %1: ejecute scripts/services start").arg(path));
    QHash<QString, QString> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return values;
}

inline db::ConnectionSettings serverSettings(const QHash<QString, QString>& env) {
    db::ConnectionSettings settings;
    settings.server = env.value("KELMARO_DB_HOST") + QLatin1Char(':') + env.value("KELMARO_DB_PORT");
    settings.user = env.value("KELMARO_DB_USER");
    settings.password = env.value("KELMARO_DB_PASSWORD");
    return settings;
}

// Connects to database on the private server.
inline void connect(db::Connection& connection, const QHash<QString, QString>& env, const QString& database) {
    db::ConnectionSettings settings = serverSettings(env);
    settings.database = database;
    connection.setSettings(settings);
    connection.connect();
}

// "--name value" pairs of a benchmark's command line, by name; false when an argument is not such a pair or
// is not one of the names allowed.
// The league of database on connection, as a report run sees it, with no web server: every picture fails
// at once.
inline login::LeagueContext benchLeague(db::Connection& connection, const QString& database) {
    login::LeagueContext league;
    league.connection = &connection;
    league.nombreLiga = database;
    league.imagenesWEB = QStringLiteral("/imagenes/");
    league.settings.webBaseUrl = QStringLiteral("http://127.0.0.1:9");
    league.settings.imageTimeoutMs = 1000;
    return league;
}

inline bool readOptions(const QStringList& args, const QStringList& allowed,
                        QHash<QString, QString>& options) {
    for (int i = 1; i < args.size(); i += 2) {
        if (!allowed.contains(args[i]) || i + 1 >= args.size())
            return false;
        options.insert(args[i], args[i + 1]);
    }
    return true;
}

// The first value of a query's first row.
inline QVariant scalar(db::Connection& connection, const QString& sql) {
    db::Query q;
    q.setConnection(&connection);
    q.setSql({sql});
    q.open();
    return q.value(0, q.fieldNames().value(0));
}

// The statements the server has run on this session so far (its "Questions" counter, which counts the
// asking statement too).
inline qlonglong statements(db::Connection& connection) {
    db::Query q;
    q.setConnection(&connection);
    q.setSql({QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")});
    q.open();
    return q.value(QStringLiteral("Value")).toLongLong();
}

// The best of `runs` runs of f, in milliseconds.
template <typename F> double bestOf(int runs, F f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs `sql` with the mariadb client (--batch and `options`) on `database`, its output to `outputFile`
// (nothing kept when empty). Throws db::DbError when the client fails.
inline void runClient(const QHash<QString, QString>& env, const QString& database, const QString& sql,
                      const QStringList& options = {}, const QString& outputFile = {}) {
    QProcessEnvironment clientEnv = QProcessEnvironment::systemEnvironment();
    clientEnv.insert(QStringLiteral("MYSQL_PWD"), env.value("KELMARO_DB_PASSWORD"));
    QProcess p;
    p.setProcessEnvironment(clientEnv);
    p.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    p.start(QStringLiteral("mariadb"),
            QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--batch"), QStringLiteral("-h"),
                        env.value("KELMARO_DB_HOST"), QStringLiteral("-P"), env.value("KELMARO_DB_PORT"),
                        QStringLiteral("-u"), env.value("KELMARO_DB_USER")} +
                options + QStringList{database, QStringLiteral("-e"), sql});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        throw db::DbError(QStringLiteral("mariadb: ") + QString::fromUtf8(p.readAllStandardError()));
}

} // namespace bench
