/*
 * Connects tests to the servers described in a KEY=value environment file, read once per process.
 * Scripts are run through the mariadb command-line client with the test account. Scratch databases
 * with unique names are created and tracked here. Each one is dropped by its destructor, by
 * dropScratchDatabases at program end, or later by sweepScratchDatabases once its process no
 * longer exists.
 */
#include "support/Services.h"

#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace testsupport {

QString sourcePath(const QString& relative) {
    return QStringLiteral(KELMARO_SOURCE_DIR "/") + relative;
}

const ServicesEnv& services() {
    // Parsed once. Lines without '=', or with '=' first, are skipped; values are trimmed but keys
    // are not, and a repeated key keeps its last value. A missing key gives an empty string, or 0
    // for a port.
    static ServicesEnv env = [] {
        QString path = qEnvironmentVariable("KELMARO_SERVICES_ENV");
        if (path.isEmpty())
            path = sourcePath(QStringLiteral("run/services.env"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("services are not running (no " + path.toStdString() +
                                     "): run scripts/services start");
        QHash<QString, QString> v;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                v.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
        }
        ServicesEnv e;
        e.dbHost = v.value("KELMARO_DB_HOST");
        e.dbPort = v.value("KELMARO_DB_PORT").toInt();
        e.dbUser = v.value("KELMARO_DB_USER");
        e.dbPassword = v.value("KELMARO_DB_PASSWORD");
        e.httpUrl = v.value("KELMARO_HTTP_URL");
        e.webRoot = v.value("KELMARO_WEB_ROOT");
        e.ftpHost = v.value("KELMARO_FTP_HOST");
        e.ftpPort = v.value("KELMARO_FTP_PORT").toInt();
        e.ftpUser = v.value("KELMARO_FTP_USER");
        e.ftpPassword = v.value("KELMARO_FTP_PASSWORD");
        e.ftpHome = v.value("KELMARO_FTP_HOME");
        return e;
    }();
    return env;
}

db::ConnectionSettings serverSettings(const QString& database) {
    const ServicesEnv& e = services();
    db::ConnectionSettings s;
    s.server = QStringLiteral("%1:%2").arg(e.dbHost).arg(e.dbPort);
    s.user = e.dbUser;
    s.password = e.dbPassword;
    s.database = database;
    return s;
}

void runSqlScript(const QString& database, const QString& sql) {
    const ServicesEnv& e = services();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through MYSQL_PWD, not the command line.
    env.insert(QStringLiteral("MYSQL_PWD"), e.dbPassword);
    p.setProcessEnvironment(env);
    // --no-defaults keeps option files on the machine out of play; --local-infile=1 lets scripts
    // use LOAD DATA LOCAL.
    QStringList args{
        QStringLiteral("--no-defaults"), QStringLiteral("-h"), e.dbHost, QStringLiteral("-P"),
        QString::number(e.dbPort),       QStringLiteral("-u"), e.dbUser, QStringLiteral("--local-infile=1")};
    // With no database the client starts with none selected, as CREATE and DROP DATABASE need.
    if (!database.isEmpty())
        args << database;
    p.start(QStringLiteral("mariadb"), args);
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    // Allows up to ten minutes; a timeout or a non-zero exit throws with the client's stderr.
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        throw std::runtime_error("mariadb client failed: " + p.readAllStandardError().toStdString());
}

void runSqlFile(const QString& database, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    runSqlScript(database, QString::fromUtf8(file.readAll()));
}

namespace {
// Scratch databases alive in this process, so that the ones held by fixtures that live to the end are
// dropped too.
QSet<QString>& alive() {
    static QSet<QString> names;
    return names;
}
} // namespace

void dropScratchDatabases() {
    // Errors are swallowed so one failed drop does not stop the rest.
    for (const QString& name : alive()) {
        try {
            runSqlScript({}, QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(name));
        } catch (...) {
        }
    }
    // Clearing the set makes ScratchDatabase destructors that run afterwards skip their drop.
    alive().clear();
}

// The lazy prefix backtracks until the last two number groups remain, so "t_a_5_1234_7" yields pid
// 1234. For demo names the pid is the second capture.
int sweepScratchDatabases() {
    // t_<prefix>_<pid>_<n> of ScratchDatabase, demo_test_<pid>[_...] of the demo tests.
    static const QRegularExpression scratch(
        QStringLiteral("^(?:t_\\w+?_(\\d+)_\\d+|demo_test_(\\d+)(?:_\\w*)?)$"));
    db::Connection server(QStringLiteral("sweep"));
    server.setSettings(serverSettings());
    db::Query q;
    q.setConnection(&server);
    q.setSql(QStringLiteral("SELECT SCHEMA_NAME AS s FROM information_schema.SCHEMATA"));
    q.open();
    QStringList gone;
    for (; !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("s"));
        const QRegularExpressionMatch m = scratch.match(name);
        if (!m.hasMatch())
            continue;
        const QString pid = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        // A database is kept while /proc has an entry for its pid, including one reused by an
        // unrelated process.
        if (!QFileInfo::exists(QStringLiteral("/proc/") + pid))
            gone << QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(name);
    }
    if (!gone.isEmpty())
        runSqlScript({}, gone.join('\n'));
    return int(gone.size());
}

ScratchDatabase::ScratchDatabase(const QString& prefix, const QStringList& schemaFiles) {
    // The process id plus this counter keeps names unique within a run and across live processes.
    static int counter = 0;
    QString clean = prefix;
    // Characters outside [A-Za-z0-9_] become '_', so the name fits the sweep pattern.
    clean.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    name_ = QStringLiteral("t_%1_%2_%3").arg(clean).arg(QCoreApplication::applicationPid()).arg(++counter);
    // Dropping first clears a database left by an earlier process with the same pid.
    runSqlScript({},
                 QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` CHARACTER SET utf8mb4;")
                     .arg(name_));
    // Registered before the schema files run, so a schema error that throws out of the constructor
    // still leaves the name for dropScratchDatabases.
    alive().insert(name_);
    for (const QString& f : schemaFiles)
        runSqlFile(name_, sourcePath(f));
}

ScratchDatabase::~ScratchDatabase() {
    if (!alive().remove(name_))
        return; // dropped already at the end of the run
    try {
        runSqlScript({}, QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(name_));
    } catch (...) {
    }
}

} // namespace testsupport
