/*
 * Prepares the demo database and loads the league into it. serverFromEnvironment builds connection
 * settings from environment variables. load drops and recreates the named database, creates the
 * schema, then fills the tables from a folder of files. build first writes the model to those
 * files and times the load.
 */
#include "demo/LeagueDatabase.h"

#include "demo/BulkLoader.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>

namespace demo {

// The host is required; a port, when set, is appended as "host:port", and the user and password
// may be empty.
db::ConnectionSettings serverFromEnvironment() {
    const QString host = qEnvironmentVariable("KELMARO_DB_HOST");
    if (host.isEmpty())
        throw db::DbError(QStringLiteral("Falta KELMARO_DB_HOST (source run/services.env)."));
    db::ConnectionSettings s;
    s.server = host;
    const QString port = qEnvironmentVariable("KELMARO_DB_PORT");
    if (!port.isEmpty())
        s.server += QLatin1Char(':') + port;
    s.user = qEnvironmentVariable("KELMARO_DB_USER");
    s.password = qEnvironmentVariable("KELMARO_DB_PASSWORD");
    return s;
}

league::LoadStats LeagueDatabase::load(const QString& database, const QString& folder) const {
    {
        // The admin connection clears the database name, so drop and create run against the server
        // itself; it lives only in this block, before the league connection is made.
        db::Connection admin(QStringLiteral("demo-servidor"));
        db::ConnectionSettings settings = server_;
        settings.database.clear();
        admin.setSettings(settings);
        league::LeagueLoader::dropDatabase(admin, database);
        league::LeagueLoader::createDatabase(admin, database);
    }
    db::Connection connection(QStringLiteral("demo-liga"));
    db::ConnectionSettings settings = server_;
    settings.database = database;
    connection.setSettings(settings);
    league::LeagueLoader::createSchema(connection, schemaFile_);
    if (BulkLoader::available())
        return BulkLoader(settings).loadFolder(folder);
    return league::LeagueLoader().loadFolder(connection, folder);
}

LeagueBuild LeagueDatabase::build(const LeagueModel& model, const QString& database,
                                  const QString& workFolder) const {
    LeagueBuild build;
    build.written = LeagueWriter(model).write(workFolder);
    QElapsedTimer timer;
    timer.start();
    build.loaded = load(database, workFolder);
    // The time covers the load only, not the writing of the files.
    build.loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    return build;
}

} // namespace demo
