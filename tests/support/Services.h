#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

// Access to the private servers started by scripts/services (read from run/services.env).
namespace testsupport {

struct ServicesEnv {
    QString dbHost;
    int dbPort = 0;
    QString dbUser;
    QString dbPassword;
    QString httpUrl;
    QString webRoot;
    QString ftpHost;
    int ftpPort = 0;
    QString ftpUser;
    QString ftpPassword;
    QString ftpHome;
};

// Fails the calling test (throws) when the services are not running.
const ServicesEnv& services();

// Settings for a connection to the private MariaDB as the test account.
db::ConnectionSettings serverSettings(const QString& database = {});

// Runs an SQL script with the mariadb client (several statements, as written in db/*.sql).
void runSqlScript(const QString& database, const QString& sql);
void runSqlFile(const QString& database, const QString& path);
QString sourcePath(const QString& relative); // path in the source tree

// Drops the scratch databases this process still holds; the test programs call it before they end.
void dropScratchDatabases();
// Drops the scratch databases of test programs that are no longer running (ended by a crash or a kill
// before they could drop them); returns how many.
int sweepScratchDatabases();

// A database of its own for one test or fixture, dropped when it goes out of scope (or by
// dropScratchDatabases at the end of the program).
class ScratchDatabase {
public:
    // schemaFiles: relative to the source tree, e.g. "db/league.sql".
    explicit ScratchDatabase(const QString& prefix, const QStringList& schemaFiles = {});
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& name() const { return name_; }
    db::ConnectionSettings settings() const { return serverSettings(name_); }
    void exec(const QString& sql) const { runSqlScript(name_, sql); }

private:
    QString name_;
};

} // namespace testsupport
