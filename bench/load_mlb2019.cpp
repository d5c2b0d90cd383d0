// Loads the 2019 season into a fresh database on the private server and prints rows per second.
//   bench_load_mlb2019 [--batch-rows N] [--connections N] [--data DIR] [--keep]
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "league/LeagueLoader.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Prints one result row; the rate is 0 instead of a division when the time is zero, so a table
// loaded in no measurable time still prints.
void printLine(const QString& name, qint64 rows, double seconds) {
    std::printf("%-24s %9lld rows %8.3f s %10.0f rows/s\n", qPrintable(name), static_cast<long long>(rows),
                seconds, seconds > 0 ? double(rows) / seconds : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int batchRows = league::LeagueLoader::defaultBatchRows;
    int connections = league::LeagueLoader::defaultConnections;
    QString data = QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019");
    bool keep = false;
    const QStringList args = app.arguments();
    // Each value option must have an argument after it. A value option given last, or any unknown
    // word, prints the usage and exits with 2. A non-numeric count becomes 0 through toInt.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--batch-rows") && i + 1 < args.size())
            batchRows = args[++i].toInt();
        else if (args[i] == QLatin1String("--connections") && i + 1 < args.size())
            connections = args[++i].toInt();
        else if (args[i] == QLatin1String("--data") && i + 1 < args.size())
            data = args[++i];
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--batch-rows N] [--connections N] [--data DIR] [--keep]\n",
                         argv[0]);
            return 2;
        }
    }

    try {
        db::ConnectionSettings settings = bench::serverSettings(bench::readServicesEnv());

        // The process id in the name keeps two runs on the same server from creating or dropping
        // each other's database.
        const QString database = QStringLiteral("bench_mlb2019_%1").arg(QCoreApplication::applicationPid());
        {
            // This connection has no database set and only creates the new one; the block closes
            // it before the league connection opens.
            db::Connection server(QStringLiteral("SERVER"));
            server.setSettings(settings);
            league::LeagueLoader::createDatabase(server, database);
        }
        // The same server settings are reused, now pointing at the database just created.
        settings.database = database;
        db::Connection connection(QStringLiteral("LIGA"));
        connection.setSettings(settings);
        league::LeagueLoader::createSchema(connection, QStringLiteral(KELMARO_SOURCE_DIR "/db/league.sql"));

        const league::LeagueLoader loader(batchRows, connections);
        const league::LoadStats stats = loader.loadFolder(connection, data);
        std::printf("database %s, at most %d rows per INSERT, %d connections\n", qPrintable(database),
                    batchRows, connections);
        for (const league::TableLoad& t : stats.perTable)
            printLine(t.table, t.rows, t.seconds);
        printLine(QStringLiteral("overall (%1 tables)").arg(stats.tables), stats.rows, stats.seconds);

        // The drop runs only on success; a DbError skips it, so a failed load leaves its database
        // behind for inspection.
        if (!keep)
            league::LeagueLoader::dropDatabase(connection, database);
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
