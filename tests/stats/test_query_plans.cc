// The queries of one series, one year or one day must cost that period's lines, not the league's whole
// history: on a generated league of several years the server's plan for each one reads the lines tables
// through an index and starts each join from the lines, never from the players.
#include "competition/MvpQueries.h"
#include "competition/ResultsQueries.h"
#include "competition/StandingQueries.h"
#include "demo/LeagueDatabase.h"
#include "demo/LeagueModel.h"
#include "league/LeagueLoader.h"
#include "platform/db/Query.h"
#include "stats/LideresQueries.h"
#include "stats/StatsQueries.h"
#include "stats/TeamQueries.h"
#include "support/Services.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using league::Vista;

// The tables whose reads must go through an index and must start their SELECT.
const QStringList LinesTables{QStringLiteral("BattersHISTORIAL"), QStringLiteral("PitchersHISTORIAL"),
                              QStringLiteral("DefensivasHISTORIAL"), QStringLiteral("DH")};

// Builds one generated league database per suite and runs EXPLAIN on the program's own query texts
// against it.
class QueryPlans : public ::testing::Test {
protected:
    // Eight years of two series, two categories of six teams and one round give enough history for
    // a full scan to differ from a period read. The process ID in the database name keeps
    // concurrent runs apart, and the fixed `today` keeps the generated data the same from run to
    // run. ANALYZE refreshes table statistics so that the optimizer plans with the real sizes.
    static void SetUpTestSuite() {
        work = new QTemporaryDir;
        database = QStringLiteral("plans_test_%1").arg(QCoreApplication::applicationPid());
        demo::LeagueOptions o;
        o.years = 8;
        o.seriesPerYear = 2;
        o.categories = 2;
        o.teamsPerCategory = 6;
        o.rounds = 1;
        o.today = QDate(2026, 6, 15);
        const demo::LeagueDatabase builder(testsupport::serverSettings(),
                                           testsupport::sourcePath(QStringLiteral("db/league.sql")));
        builder.build(demo::LeagueModel::build(o), database, work->filePath(QStringLiteral("liga")));
        connection = new db::Connection(QStringLiteral("PLANS"));
        connection->setSettings(testsupport::serverSettings(database));
        for (const char* table : {"BattersHISTORIAL", "PitchersHISTORIAL", "DefensivasHISTORIAL", "Jugadores",
                                  "Equipos", "Resultados"})
            plan({QStringLiteral("ANALYZE TABLE %1").arg(QLatin1String(table))}, {});
    }
    // The suite's connection is closed before a separate admin connection without a database drops
    // it.
    static void TearDownTestSuite() {
        delete connection;
        db::Connection admin(QStringLiteral("PLANS-ADMIN"));
        admin.setSettings(testsupport::serverSettings());
        league::LeagueLoader::dropDatabase(admin, database);
        delete work;
    }

    // One EXPLAIN row: `id` groups the rows of one SELECT, `type` is the access type and `key` the
    // index used.
    struct Step {
        QString id;
        QString table;
        QString type;
        QString key;
    };

    // The server's plan of `sql` (EXPLAIN in front of the program's own text) with these parameters.
    static QVector<Step> plan(const QStringList& sql, const QList<std::pair<QString, QVariant>>& params) {
        db::Query q;
        q.setConnection(connection);
        // ANALYZE statements run as given; any other text gets EXPLAIN prepended to its first
        // part.
        q.setSql(sql.first().startsWith(QLatin1String("ANALYZE")) ? sql : QStringList{"EXPLAIN"} + sql);
        for (const auto& [name, value] : params)
            q.setParam(name, value);
        q.open();
        QVector<Step> steps;
        // Only rows that have a "type" column are kept, so the ANALYZE calls in setup return an
        // empty plan.
        for (; !q.eof(); q.next())
            if (q.hasField(QStringLiteral("type")))
                steps.push_back({q.text(QStringLiteral("id")), q.text(QStringLiteral("table")),
                                 q.text(QStringLiteral("type")), q.text(QStringLiteral("key"))});
        return steps;
    }

    // Empty when every lines table is read through an index and every SELECT that reads one starts
    // from it (tables of one row, read as constants before the join, aside); else what is wrong.
    static std::string fault(const QVector<Step>& steps) {
        QString first; // table that starts the current SELECT
        // "-" matches no real id, so the first counted step always opens a SELECT.
        QString id = QStringLiteral("-");
        QStringList faults;
        for (const Step& s : steps) {
            // One-row tables are skipped before the start of a SELECT is recorded, so a constant
            // lookup read first does not count as the join's start.
            if (s.type == QLatin1String("const") || s.type == QLatin1String("system"))
                continue;
            if (s.id != id) {
                id = s.id;
                first = s.table;
            }
            if (!LinesTables.contains(s.table))
                continue;
            // ALL is a full table scan and index is a full index scan; both read every period of
            // the league.
            if (s.type == QLatin1String("ALL") || s.type == QLatin1String("index"))
                faults << QStringLiteral("%1 read whole (%2)").arg(s.table, s.type);
            // For example, a SELECT whose steps are Jugadores then BattersHISTORIAL yields
            // "BattersHISTORIAL reached from Jugadores".
            if (first != s.table)
                faults << QStringLiteral("%1 reached from %2").arg(s.table, first);
        }
        return faults.join(QStringLiteral("; ")).toStdString();
    }

    // One line per step for the failure message, so the whole plan is visible when a check fails.
    static QString describe(const QVector<Step>& steps) {
        QStringList out;
        for (const Step& s : steps)
            out << QStringLiteral("%1 %2 %3 %4").arg(s.id, s.table, s.type, s.key);
        return out.join(QLatin1Char('\n'));
    }

    static QTemporaryDir* work;
    static QString database;
    static db::Connection* connection;
};

// Out-of-class definitions of the suite's statics, set in SetUpTestSuite and released in
// TearDownTestSuite.
QTemporaryDir* QueryPlans::work = nullptr;
QString QueryPlans::database;
db::Connection* QueryPlans::connection = nullptr;

// A named query: its text parts and the parameters bound before EXPLAIN.
struct Case {
    QString name;
    QStringList sql;
    QList<std::pair<QString, QVariant>> params;
};

// A series and a year in the middle of the league's history, and a day of that series.
const QString Serie = QStringLiteral("2022-01");
const QString Year = QStringLiteral("2022");

// Series view binds the series parameter to 2022-01, year view the year parameter to 2022; the
// names are passed in because queries spell them differently, e.g. Xserie in batting and XSerie in
// pitching.
QList<std::pair<QString, QVariant>> periodo(Vista v, const QString& serieParam, const QString& yearParam) {
    return {{v == Vista::Serie ? serieParam : yearParam, v == Vista::Serie ? Serie : Year}};
}

TEST_F(QueryPlans, PeriodQueriesReadOnlyThePeriodsLinesFromTheLinesOn) {
    std::vector<Case> cases;
    // Every period query is planned under both views.
    for (const Vista v : {Vista::Serie, Vista::Ano}) {
        const QString vista = v == Vista::Serie ? QStringLiteral(" por serie") : QStringLiteral(" por año");
        auto p = periodo(v, QStringLiteral("Xserie"), QStringLiteral("Xyear"));
        p << std::pair<QString, QVariant>{QStringLiteral("Xcategoria"), 1};
        cases.push_back({QStringLiteral("estadisticas de bateo") + vista, stats::sqlBateo(v), p});
        auto pp = periodo(v, QStringLiteral("XSerie"), QStringLiteral("Xyear"));
        pp << std::pair<QString, QVariant>{QStringLiteral("Xcategoria"), 1}
           << std::pair<QString, QVariant>{QStringLiteral("xInnings"), 9};
        cases.push_back({QStringLiteral("estadisticas de picheo") + vista, stats::sqlPicheo(v), pp});
        cases.push_back({QStringLiteral("minimos de los lideres") + vista, stats::sqlAparienciasPlato(v),
                         periodo(v, QStringLiteral("Xserie"), QStringLiteral("Xyear"))});

        // Team queries take one parameter, XcodigoTorneo, for both views, and two team codes.
        auto team = periodo(v, QStringLiteral("XcodigoTorneo"), QStringLiteral("XcodigoTorneo"));
        team << std::pair<QString, QVariant>{QStringLiteral("Xcod_Equipo01"), QStringLiteral("01")}
             << std::pair<QString, QVariant>{QStringLiteral("Xcod_Equipo02"), QStringLiteral("99")};
        auto ofensiva = team;
        ofensiva << std::pair<QString, QVariant>{QStringLiteral("Xcategoria"), 1}
                 << std::pair<QString, QVariant>{QStringLiteral("xInnings"), 9};
        cases.push_back(
            {QStringLiteral("ofensiva de equipos") + vista, stats::sqlOfensivaEquipos(v), ofensiva});
        auto defensiva = team;
        defensiva << std::pair<QString, QVariant>{QStringLiteral("Xcod_Categoria"), 1};
        cases.push_back(
            {QStringLiteral("defensiva de equipos") + vista, stats::sqlDefensivaEquipos(v), defensiva});

        // Every leader category of the league, alone and summed together per FROM fragment.
        db::Query categorias;
        categorias.setConnection(connection);
        categorias.setSql(stats::sqlEncasillados());
        categorias.open();
        QHash<QString, QVector<stats::ColumnasEncasillado>> porFrom;
        const stats::Minimos minimos{QStringLiteral("10"), QStringLiteral("5")};
        for (; !categorias.eof(); categorias.next()) {
            const stats::Encasillado e{categorias.asInt(QStringLiteral("ID")),
                                       categorias.text(QStringLiteral("ENCASILLADO")),
                                       categorias.text(QStringLiteral("PARA_TURNOS")),
                                       categorias.text(QStringLiteral("PARA_CANTIDAD")),
                                       categorias.text(QStringLiteral("FROM")),
                                       categorias.text(QStringLiteral("PARA_HAVING")),
                                       categorias.text(QStringLiteral("PARA_ORDER_BY")),
                                       categorias.text(QStringLiteral("TIPO"))};
            cases.push_back(
                {QStringLiteral("lideres: ") + e.nombre + vista, stats::sqlTopLideres(e, v, minimos, 5), p});
            // The category's columns are also grouped by FROM fragment for the summed queries.
            porFrom[e.from] << *stats::columnasEncasillado(e, minimos);
        }
        // The league's categories must fall into exactly two FROM fragments.
        ASSERT_EQ(porFrom.size(), 2);
        for (auto it = porFrom.cbegin(); it != porFrom.cend(); ++it) {
            const QStringList sumas = stats::sqlSumasLideres(QStringLiteral("t"), it.key(), it.value(), v);
            // Only the parts from the second on of each summed query are planned.
            cases.push_back({QStringLiteral("lideres sumados: ") + it.key() + vista, sumas.mid(1), p});
        }
    }
    // The day, month-by-month, standing and results queries take explicit dates or codes and are
    // planned once, not per view.
    cases.push_back({QStringLiteral("jugadores del dia"),
                     competition::sqlMVP(),
                     {{QStringLiteral("Xfecha"), QDate(2022, 5, 14)}, {QStringLiteral("Xcategoria"), 1}}});
    cases.push_back(
        {QStringLiteral("jugadores del año mes a mes"),
         competition::sqlMVPmesXmes(),
         {{QStringLiteral("Xdesde"), QDate(2022, 1, 1)}, {QStringLiteral("Xhasta"), QDate(2023, 1, 1)}}});
    cases.push_back({QStringLiteral("standing plus"),
                     competition::sqlStandingPLUS(),
                     {{QStringLiteral("XcodigoTorneo"), Serie},
                      {QStringLiteral("Xcategoria"), 1},
                      {QStringLiteral("Xdivision"), 1}}});
    cases.push_back({QStringLiteral("resultados"),
                     competition::sqlResultados(),
                     {{QStringLiteral("XcodigoSerie"), Serie}, {QStringLiteral("Xcategoria"), 1}}});

    // Each plan must have rows and no fault; on failure the message shows the query's name and its
    // full plan.
    for (const Case& c : cases) {
        const QVector<Step> steps = plan(c.sql, c.params);
        ASSERT_FALSE(steps.isEmpty()) << c.name.toStdString();
        EXPECT_EQ(fault(steps), "") << c.name.toStdString() << "\n" << describe(steps).toStdString();
    }
}

} // namespace
