// The same work asked of two leagues whose series are of the same size, one with a short history and
// one with a long one: the pages of one series or one year should cost the same in both. Builds both
// with the demo generator (the million preset, 8 and 32 years) unless they are there already, then times
// the leaders by series and by year, the statistics by year and by series and the players of the year
// month by month in each, and prints the ratio long/short.
//   bench_league_history [--years A,B] [--databases A,B] [--runs N] [--keep]
// The leagues are demo_history_8 and demo_history_32 (by the years) unless named; --keep leaves the ones
// it built for the next run.
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "competition/MvpQueries.h"
#include "demo/LeagueDatabase.h"
#include "demo/LeagueModel.h"
#include "league/LeagueLoader.h"
#include "stats/Lideres.h"
#include "stats/StatsQueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// One timed piece of work: its label for the table and the callable run by bestOf.
struct Measure {
    const char* name;
    std::function<void()> run;
};

// Binds each named parameter, then opens the query only for its cost; q and its rows go away when
// the function returns.
void openQuery(db::Connection& c, const QStringList& sql, const QList<std::pair<QString, QVariant>>& params) {
    db::Query q;
    q.setConnection(&c);
    q.setSql(sql);
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    q.open();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QHash<QString, QString> options;
    bool keep = false;
    const QStringList args = app.arguments();
    // --keep stands alone; --years, --runs and --databases each take the next argument; anything
    // else prints the usage and exits with 2.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep")) {
            keep = true;
        } else if ((args[i] == QLatin1String("--years") || args[i] == QLatin1String("--runs") ||
                    args[i] == QLatin1String("--databases")) &&
                   i + 1 < args.size()) {
            options.insert(args[i], args[i + 1]);
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--years A,B] [--databases A,B] [--runs N] [--keep]\n", argv[0]);
            return 2;
        }
    }
    // One league per entry; with the default "8,32" two leagues, of 8 and 32 years.
    const QStringList years = options.value("--years", "8,32").split(QLatin1Char(','));
    const int runs = std::max(1, options.value("--runs", "3").toInt());
    // Empty parts are skipped, and a league with no name here falls back to demo_history_ and its
    // years.
    const QStringList databases = options.value("--databases").split(QLatin1Char(','), Qt::SkipEmptyParts);

    try {
        const QHash<QString, QString> env = bench::readServicesEnv();
        // A connection with no database, used to look in information_schema and to drop the
        // leagues built here.
        db::Connection admin(QStringLiteral("ADMIN"));
        bench::connect(admin, env, QString());
        // One row per league and, within it, one best time per measure, in the order of measures.
        std::vector<std::vector<double>> times;
        std::vector<const char*> names;
        for (qsizetype i = 0; i < years.size(); ++i) {
            const QString& y = years[i];
            const QString database = databases.value(i, QStringLiteral("demo_history_") + y);
            // A league counts as present when its TopLideresPIVOT table exists; otherwise it is
            // built.
            const bool present =
                bench::scalar(admin, QStringLiteral("Select count(*) from information_schema.tables where "
                                                    "table_schema = '%1' and table_name = 'TopLideresPIVOT'")
                                         .arg(database))
                    .toInt() > 0;
            if (!present) {
                demo::LeagueOptions o;
                o.applyPreset(QStringLiteral("million"));
                o.years = y.toInt();
                // A fixed "today" rather than the clock.
                o.today = QDate(2026, 6, 15);
                // The generator's working files go to a temporary folder, removed when this block
                // ends.
                QTemporaryDir work;
                QElapsedTimer t;
                t.start();
                demo::LeagueDatabase(bench::serverSettings(env),
                                     QStringLiteral(KELMARO_SOURCE_DIR "/db/league.sql"))
                    .build(demo::LeagueModel::build(o), database, work.filePath(QStringLiteral("liga")));
                std::printf("built %s in %.1f s\n", qPrintable(database), t.elapsed() / 1000.0);
            }
            db::Connection connection(QStringLiteral("LIGA"));
            bench::connect(connection, env, database);
            const QString serie =
                bench::scalar(connection, QStringLiteral("Select Max(CodigoTorneo) from BattersHISTORIAL"))
                    .toString();
            // The first four characters of the newest series code stand for the year.
            const QString year = serie.left(4);
            const int categoria =
                bench::scalar(connection, QStringLiteral("Select Min(Cod_Categoria) from Equipos")).toInt();
            std::printf("%s: %lld batting lines; category %d, series %s, year %s\n", qPrintable(database),
                        bench::scalar(connection, QStringLiteral("Select count(*) from BattersHISTORIAL"))
                            .toLongLong(),
                        categoria, qPrintable(serie), qPrintable(year));

            // Only the connection is set; nothing else of the league context is filled in.
            login::LeagueContext league;
            league.connection = &connection;
            league::Seleccion s;
            s.categoria = categoria;
            s.serie = serie;
            s.year = year;
            s.top = 5;
            // A copy of s that differs in asking for the year instead of the series.
            league::Seleccion porAno = s;
            porAno.vista = league::Vista::Ano;
            // The category as a QVariant, shared by every query's parameters.
            const QVariant cat(categoria);
            const std::vector<Measure> measures{
                {"leaders by series", [&] { stats::InsertaTopLideres(league, s); }},
                {"leaders by year", [&] { stats::InsertaTopLideres(league, porAno); }},
                {"batting by year",
                 [&] {
                     openQuery(connection, stats::sqlBateo(league::Vista::Ano),
                               {{"Xyear", year}, {"Xcategoria", cat}});
                 }},
                {"batting by series",
                 [&] {
                     openQuery(connection, stats::sqlBateo(league::Vista::Serie),
                               {{"Xserie", serie}, {"Xcategoria", cat}});
                 }},
                {"pitching by year",
                 [&] {
                     openQuery(connection, stats::sqlPicheo(league::Vista::Ano),
                               {{"Xyear", year}, {"Xcategoria", cat}, {"xInnings", 9}});
                 }},
                {"pitching by series",
                 [&] {
                     openQuery(connection, stats::sqlPicheo(league::Vista::Serie),
                               {{"XSerie", serie}, {"Xcategoria", cat}, {"xInnings", 9}});
                 }},
                {"players of the year",
                 [&] {
                     openQuery(
                         connection, competition::sqlMVPmesXmes(),
                         {{"Xdesde", QDate(year.toInt(), 1, 1)}, {"Xhasta", QDate(year.toInt() + 1, 1, 1)}});
                 }},
            };
            // names is rebuilt for each league; as measures is built in the same order each time,
            // column m of every row is the same measure.
            times.emplace_back();
            names.clear();
            for (const Measure& m : measures) {
                names.push_back(m.name);
                times.back().push_back(bench::bestOf(runs, m.run));
            }
            // Only a league built in this run is dropped, and only without --keep; a league that
            // was there before is always kept.
            if (!keep && !present)
                league::LeagueLoader::dropDatabase(admin, database);
        }
        std::printf("%-22s", "ms, best of runs");
        for (const QString& y : years)
            std::printf(" %10s", qPrintable(y + QStringLiteral(" years")));
        std::printf(" %8s\n", "ratio");
        // The table has one row per measure and one column per league.
        for (size_t m = 0; m < names.size(); ++m) {
            std::printf("%-22s", names[m]);
            for (const std::vector<double>& t : times)
                std::printf(" %10.1f", t[m]);
            // The ratio is the last league's time over the first's; with the default years, 32
            // over 8, and with only one league it is 1.
            std::printf(" %8.2f\n", times.back()[m] / times.front()[m]);
        }
        return 0;
    } catch (const std::exception& e) {
        // Any std::exception, including db::DbError, is printed with exit code 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
