// Runs the standings and players' reports on a league database, layout included, and prints for each the
// statements the server ran, the pages and the best time.
//   bench_competition_reports --league-db NAME [--runs N]
// A league of about a million batting lines: kelmaro-demo-gen --preset million --league-db NAME
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "competition/RepMVP.h"
#include "competition/RepMVPmesXmes.h"
#include "competition/RepStanding.h"
#include "competition/RepStandingNormal.h"
#include "competition/RepStandingPlus.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>

int main(int argc, char** argv) {
    // Set before the QGuiApplication is built, so the reports can lay out and draw without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QHash<QString, QString> options;
    // readOptions returns false on an unknown name or a name with no value; the database is then
    // left empty and the usage message follows.
    const bool ok = bench::readOptions(app.arguments(), {"--league-db", "--runs"}, options);
    const QString database = ok ? options.value("--league-db") : QString();
    // Defaults to 3 runs; a value that is not a number or is below 1 gives 1 run.
    const int runs = std::max(1, options.value("--runs", "3").toInt());
    if (database.isEmpty()) {
        std::fprintf(stderr, "usage: %s --league-db NAME [--runs N]\n", argv[0]);
        return 2;
    }

    try {
        db::Connection connection(QStringLiteral("LIGA"));
        bench::connect(connection, bench::readServicesEnv(), database);
        // The league's web base URL has nothing listening, so report pictures fail quickly and the
        // timings leave out the network.
        const login::LeagueContext league = bench::benchLeague(connection, database);

        const auto scalar = [&](const QString& sql) { return bench::scalar(connection, sql); };
        // The busiest category, its newest series, the division of its first team, its last day of games.
        const int categoria =
            scalar(QStringLiteral("Select Categoria from BattersHISTORIAL group by Categoria "
                                  "order by Count(*) desc limit 1"))
                .toInt();
        // The newest series code in the batting lines, used by all three standings.
        const QString serie =
            scalar(QStringLiteral("Select Max(CodigoTorneo) from BattersHISTORIAL")).toString();
        const int division =
            scalar(QStringLiteral("Select Min(Cod_Division) from Equipos where Cod_Categoria = %1")
                       .arg(categoria))
                .toInt();
        // Only the date part is kept, so the day-by-day MVP report gets the last day with games of
        // that category.
        const QDate fecha = scalar(QStringLiteral("Select Max(Cast(Fecha as Date)) from BattersHISTORIAL "
                                                  "where Categoria = %1")
                                       .arg(categoria))
                                .toDate();
        const qlonglong lines = scalar(QStringLiteral("Select Count(*) from BattersHISTORIAL")).toLongLong();
        std::printf(
            "database %s: %lld batting lines; category %d, series %s, division %d, day %s; best of %d\n",
            qPrintable(database), lines, categoria, qPrintable(serie), division,
            qPrintable(fecha.toString(Qt::ISODate)), runs);

        const StandingInput standing{serie, categoria, division, QStringLiteral("Serie")};
        // Each case is a name and a callable that builds one report; all share the league and the
        // values found above.
        const std::vector<std::pair<const char*, std::function<report::Document()>>> cases{
            {"standing-points", [&] { return TFRepSTANDING::run(league, standing); }},
            {"standing-normal", [&] { return TFRepSTANDING_Normal::run(league, standing); }},
            {"standing-expanded", [&] { return TFrRepSTANDING_PLUS_3::run(league, standing); }},
            {"mvp-day",
             [&] {
                 return TFRepMVP::run(league, {categoria, fecha});
             }},
            {"mvp-months", [&] { return TFRepMVPmesXmes::run(league, serie.left(4)); }},
        };
        std::printf("%-18s %10s %6s %10s\n", "report", "statements", "pages", "best ms");
        // best is the lowest time of all runs; used and pages are from the last run.
        for (const auto& [name, run] : cases) {
            double best = 1e300;
            qlonglong used = 0;
            size_t pages = 0;
            for (int i = 0; i < runs; ++i) {
                const qlonglong before = bench::statements(connection);
                QElapsedTimer t;
                t.start();
                pages = run().pages.size();
                best = std::min(best, t.nsecsElapsed() / 1e6);
                // The counter includes the statement that asks for it: with before = 100, a report
                // of 12 statements and the second SHOW, the counter reads 113, and 113 − 100 − 1 =
                // 12.
                used = bench::statements(connection) - before - 1;
            }
            std::printf("%-18s %10lld %6zu %10.1f\n", name, used, pages, best);
        }
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
