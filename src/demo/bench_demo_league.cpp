// Times generating and loading the default demo and a league of about a million batting lines into
// scratch databases of the private server, and prints the figures.
//   set -a; source run/services.env; set +a
//   bench_demo_league [--only demo|million] [--keep]
#include "demo/DemoSetup.h"
#include "demo/LeagueDatabase.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The total adds generation time to load time. The rate divides loaded rows, not written rows, by
// the load time, and prints 0 when the load took no measurable time, which avoids dividing by
// zero.
void printBuild(const char* what, const demo::LeagueBuild& b) {
    const double total = b.written.seconds + b.loadSeconds;
    std::printf("%-16s %6d games %9lld batting lines %10lld rows | generate %7.2f s | load %7.2f s "
                "(%8.0f rows/s) | total %7.2f s\n",
                what, b.written.games, static_cast<long long>(b.written.battingLines),
                static_cast<long long>(b.written.rows), b.written.seconds, b.loadSeconds,
                b.loadSeconds > 0 ? double(b.loaded.rows) / b.loadSeconds : 0.0, total);
}

// Uses one administrative connection for every drop, in list order. An exception from any drop
// reaches the catch in main, and the names after it stay undropped.
void dropAll(const db::ConnectionSettings& server, const QStringList& names) {
    db::Connection admin(QStringLiteral("bench-limpieza"));
    admin.setSettings(server);
    for (const QString& name : names)
        league::LeagueLoader::dropDatabase(admin, name);
}

} // namespace

int main(int argc, char** argv) {
    // Set unconditionally, so the benchmark runs without a display whatever the environment says.
    // The demo part draws pictures, which needs a QGuiApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString only;
    bool keep = false;
    const QStringList args = app.arguments();
    // An unknown argument, or --only without a value, exits with status 2. Any --only value is
    // accepted, but one other than demo or million runs neither part.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i];
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--only demo|million] [--keep]\n", argv[0]);
            return 2;
        }
    }
    // Exceptions from configuration, generation or loading end the run with status 1 after the
    // message is printed.
    try {
        const db::ConnectionSettings server = demo::serverFromEnvironment();
        const QString schemaDir = QStringLiteral(KELMARO_SOURCE_DIR "/db");
        // Removed with everything in it when main returns, so the generated table files and
        // pictures never outlive the run.
        QTemporaryDir work;
        QStringList created;

        if (only.isEmpty() || only == QLatin1String("demo")) {
            demo::DemoOptions options;
            options.server = server;
            options.centralDatabase = QStringLiteral("demo_bench_central");
            options.leagueDatabasePrefix = QStringLiteral("demo_bench_liga");
            options.webRoot = work.filePath(QStringLiteral("web"));
            options.schemaDir = schemaDir;
            options.workDir = work.filePath(QStringLiteral("demo"));
            // A fixed date instead of the current one, so every run of this part gets the same
            // date.
            options.today = QDate(2026, 6, 15);
            const demo::DemoReport report = demo::DemoSetup(options).run();
            // The league database names are written out as the prefix plus a two-digit number.
            // Only names in this list are dropped at the end.
            created << options.centralDatabase << QStringLiteral("demo_bench_liga01")
                    << QStringLiteral("demo_bench_liga02");
            // Reads indexes 0 and 1 directly, so the report must hold at least two leagues.
            printBuild("demo norte", report.leagues[0]);
            printBuild("demo sur", report.leagues[1]);
            std::printf("default demo: central database, two leagues and %d pictures in %.2f s\n",
                        report.images, report.seconds);
        }
        if (only.isEmpty() || only == QLatin1String("million")) {
            demo::LeagueOptions options;
            options.applyPreset(QStringLiteral("million"));
            options.today = QDate(2026, 6, 15);
            // The timer covers building the model as well as the database, so this total is larger
            // than the generate and load figures printBuild shows.
            QElapsedTimer timer;
            timer.start();
            const demo::LeagueModel model = demo::LeagueModel::build(options);
            const demo::LeagueDatabase builder(server, schemaDir + QStringLiteral("/league.sql"));
            const demo::LeagueBuild build = builder.build(model, QStringLiteral("demo_bench_million"),
                                                          work.filePath(QStringLiteral("million")));
            created << QStringLiteral("demo_bench_million");
            printBuild("million", build);
            std::printf("million-line league in %.2f s\n", double(timer.nsecsElapsed()) / 1e9);
        }
        // With --keep the scratch databases stay on the server for inspection; otherwise every
        // name collected above is dropped.
        if (!keep)
            dropAll(server, created);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_demo_league: %s\n", e.what());
        return 1;
    }
}
