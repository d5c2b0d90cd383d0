#include "demo/LeagueDatabase.h"

#include "demo/BulkLoader.h"

#include <QElapsedTimer>

namespace demo {

league::LoadStats LeagueDatabase::load(const QString& database, const QString& folder) const {
    {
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
    build.loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    return build;
}

} // namespace demo
