// Times the proofing of a series ("Revision de Datos"): reading the series, the checks, and the whole
// report with its layout; prints the statements the server ran, the games checked, the problems found
// and the best time of each.
//   bench_proofing --league-db NAME [--series S] [--runs N]
// The 2019 season: bench_load_mlb2019 (or the test run) loads it as kelmaro_test_mlb2019.
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "competition/RepRevisionDatos.h"
#include "competition/RevisionDatos.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QHash<QString, QString> options;
    const bool ok = bench::readOptions(app.arguments(), {"--league-db", "--series", "--runs"}, options);
    const QString database = ok ? options.value("--league-db") : QString();
    const int runs = std::max(1, options.value("--runs", "3").toInt());
    if (database.isEmpty()) {
        std::fprintf(stderr, "usage: %s --league-db NAME [--series S] [--runs N]\n", argv[0]);
        return 2;
    }

    try {
        db::Connection connection(QStringLiteral("LIGA"));
        bench::connect(connection, bench::readServicesEnv(), database);
        const login::LeagueContext league = bench::benchLeague(connection, database);

        const auto scalar = [&](const QString& sql) { return bench::scalar(connection, sql); };
        const QString serie =
            options.contains("--series")
                ? options.value("--series")
                : scalar(QStringLiteral("Select Max(CodigoTorneo) from Resultados")).toString();
        std::printf("database %s, series %s: %lld results, %lld lines, %lld plays; best of %d\n",
                    qPrintable(database), qPrintable(serie),
                    scalar(QStringLiteral("Select Count(*) from Resultados")).toLongLong(),
                    scalar(QStringLiteral("Select Count(*) from Numeritos")).toLongLong(),
                    scalar(QStringLiteral("Select Count(*) from KELMARO_Jugadas")).toLongLong(), runs);

        competition::Revision revision;
        size_t pages = 0;
        const std::vector<std::pair<const char*, std::function<void()>>> cases{
            {"read", [&] { competition::leerRevision(league, serie); }},
            {"read+check",
             [&] { revision = competition::revisar(competition::leerRevision(league, serie), 0); }},
            {"report",
             [&] {
                 pages = TFRepRevisionDatos::run(league, {serie, serie, 0, {}}).pages.size();
             }},
        };
        std::printf("%-12s %10s %10s\n", "step", "statements", "best ms");
        for (const auto& [name, run] : cases) {
            double best = 1e300;
            qlonglong used = 0;
            for (int i = 0; i < runs; ++i) {
                const qlonglong before = bench::statements(connection);
                QElapsedTimer t;
                t.start();
                run();
                best = std::min(best, t.nsecsElapsed() / 1e6);
                used = bench::statements(connection) - before - 1;
            }
            std::printf("%-12s %10lld %10.1f\n", name, used, best);
        }
        std::printf("games checked %d, problems %lld, report pages %zu\n", revision.juegosRevisados,
                    qlonglong(revision.problemas.size()), pages);
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
