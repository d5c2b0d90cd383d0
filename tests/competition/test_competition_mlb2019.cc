// The standings and the players of the day and of the year on the 2019 season, against the official
// standings and against sums written here independently of the reports' queries.
#include "SeasonRows.h"
#include "competition/RepMVP.h"
#include "competition/RepMVPmesXmes.h"
#include "competition/RepStandingNormal.h"
#include "competition/RepStandingPlus.h"
#include "competition/StandingBands.h"
#include "platform/report/Definition.h"
#include "support/DocumentReading.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

// Collects the texts of every band with the given name, page by page in document order.
QVector<QStringList> detailRows(const report::Document& doc, const QString& band = "DetailBand1") {
    QVector<QStringList> rows;
    for (const auto* b : bandsNamed(doc, band))
        rows << texts(*b);
    return rows;
}

// Division code -> its teams' names with the official wins and losses.
struct Official {
    QString nombre;
    int w = 0, l = 0;
};
// Turns the expected CSV, keyed by team code and division description, into division code → teams.
// A description or code missing from the tables falls back to QHash's default value (0 or an empty
// name).
QHash<int, QVector<Official>> officialStandings() {
    QHash<QString, QString> nombres;
    for (const QString& row : rowsOf("SELECT Codigo, Nombre FROM Equipos"))
        nombres.insert(row.section('|', 0, 0), row.section('|', 1));
    QHash<QString, int> divisiones;
    for (const QString& row : rowsOf("SELECT Descripcion, Codigo FROM Divisiones"))
        divisiones.insert(row.section('|', 0, 0), row.section('|', 1).toInt());
    QHash<int, QVector<Official>> out;
    for (const auto& r :
         readCsv(QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019/expected/expected_standings.csv")))
        out[divisiones.value(r["division"])].push_back(
            {nombres.value(r["Codigo"]), r["W"].toInt(), r["L"].toInt()});
    return out;
}

// Series 2019-01 and category 1, plus the heading text the reports are given.
StandingInput input(int division) {
    return {"2019-01", 1, division, "Temporada Regular 2019(CATEGORIA: MLB)"};
}

} // namespace

TEST(StandingsMlb2019, NormalStandingsAreTheOfficialOnes) {
    const QHash<int, QVector<Official>> official = officialStandings();
    ASSERT_EQ(official.size(), 6);
    for (auto it = official.begin(); it != official.end(); ++it) {
        SCOPED_TRACE(it.key());
        // The leader by percentage, and every team's games behind it.
        const Official leader =
            *std::max_element(it->begin(), it->end(), [](const Official& a, const Official& b) {
                // Compares win percentages w/(w+l) by cross-multiplying to stay in integers.
                // max_element keeps the first of equal leaders.
                return a.w * (b.w + b.l) < b.w * (a.w + a.l);
            });
        QMap<QString, QStringList> expected;
        for (const Official& o : *it)
            expected.insert(o.nombre, {QString::number(o.w), QString::number(o.l),
                                       report::displayText(((leader.w - o.w) + (o.l - leader.l)) / 2.0)});
        const QVector<QStringList> rows =
            detailRows(TFRepSTANDING_Normal::run(mlb2019().context(), input(it.key())));
        ASSERT_EQ(rows.size(), it->size());
        EXPECT_EQ(rows[0][0], leader.nombre);
        QMap<QString, QStringList> got;
        for (const QStringList& r : rows)
            got.insert(r[0], r.mid(1, 3));
        // Rows are compared as maps by name, because the order among teams below the leader is not
        // checked.
        EXPECT_EQ(got, expected);
    }
    // AL East as printed.
    const QVector<QStringList> east = detailRows(TFRepSTANDING_Normal::run(mlb2019().context(), input(1)));
    ASSERT_EQ(east.size(), 5);
    // 103 / 162 = 0.6358, shown rounded as 636. Tampa Bay's 96 / 162 gives 593.
    EXPECT_EQ(east[0], (QStringList{"New York Yankees", "103", "59", "0", "636"}));
    EXPECT_EQ(east[1], (QStringList{"Tampa Bay Rays", "96", "66", "7", "593"}));
    EXPECT_EQ(east[2], (QStringList{"Boston Red Sox", "84", "78", "19", "519"}));
}

TEST(StandingsMlb2019, ExpandedRunsAndHeadToHeadAreTheResults) {
    // Runs scored and allowed of every team over the whole series, from both sides of the field.
    QHash<QString, QStringList> carreras;
    // Each team's runs scored add its visiting and home runs, and runs allowed add the opponents'
    // runs on both sides.
    for (const QString& row : rowsOf("SELECT e.Nombre,"
                                     " (SELECT SUM(CarVis) FROM Resultados WHERE CodigoVis = e.Codigo)"
                                     " + (SELECT SUM(CarHom) FROM Resultados WHERE CodigoHom = e.Codigo),"
                                     " (SELECT SUM(CarHom) FROM Resultados WHERE CodigoVis = e.Codigo)"
                                     " + (SELECT SUM(CarVis) FROM Resultados WHERE CodigoHom = e.Codigo)"
                                     " FROM Equipos e"))
        carreras.insert(row.section('|', 0, 0), row.split('|').mid(1));
    ASSERT_EQ(carreras.size(), 30);
    int teams = 0;
    for (int division = 1; division <= 6; ++division) {
        SCOPED_TRACE(division);
        const report::Document doc = TFrRepSTANDING_PLUS_3::run(mlb2019().context(), input(division));
        for (const QStringList& r : detailRows(doc)) {
            // The first column holds the team name followed by " ( ", so only the part before it
            // is compared.
            const QString nombre = r[0].section(" ( ", 0, 0);
            // Columns 6 and 7 of the expanded row are runs scored and runs allowed.
            EXPECT_EQ(r.mid(6, 2), carreras.value(nombre)) << nombre.toStdString();
            ++teams;
        }
    }
    EXPECT_EQ(teams, 30);

    // AL East's head-to-head grid: each team's wins over each other team.
    const report::Document east = TFrRepSTANDING_PLUS_3::run(mlb2019().context(), input(1));
    const QVector<QStringList> rows = detailRows(east);
    QStringList codigos;
    for (const QStringList& r : rows)
        codigos << rowsOf("SELECT Codigo FROM Equipos WHERE Nombre = :n", {{"n", r[0].section(" ( ", 0, 0)}})
                       .value(0);
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows.size(); ++j) {
            const QString expected =
                i == j
                    ? QStringLiteral("--")
                    : rowsOf(
                          "SELECT COUNT(*) FROM Resultados WHERE CodigoGanador = :g AND CodigoPerdedor = :p",
                          {{"g", codigos[i]}, {"p", codigos[j]}})
                          .value(0);
            // The grid starts at column 9 in division order, so cell i, 9+j holds team i's wins
            // over team j, and the diagonal shows "--".
            EXPECT_EQ(rows[i][9 + j], expected) << i << " " << j;
        }
    EXPECT_EQ(rows[0].mid(9), (QStringList{"--", "12", "14", "11", "17"})) << "New York against its division";
}

TEST(StandingsMlb2019, ExpandedQueryCount) {
    db::Query status;
    status.setConnection(mlb2019().connection.get());
    // MySQL's session counter Questions counts statements sent on this connection.
    status.setSql(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    status.open();
    const int before = status.value(QStringLiteral("Value")).toInt();
    for (int division = 1; division <= 6; ++division)
        ASSERT_FALSE(TFrRepSTANDING_PLUS_3::run(mlb2019().context(), input(division)).pages.empty());
    status.open();
    // The second SHOW counts itself, hence the extra 1. Twelve statements over six divisions means
    // two per division.
    const int statements = status.value(QStringLiteral("Value")).toInt() - before - 1;
    EXPECT_EQ(statements, 12);
    std::cout << "[ medida  ] standing-expanded mlb2019: " << statements / 6 << " sentencias por division\n";
}

namespace {

// Points of every batter and pitcher, written apart from the reports' queries.
const char* const PuntosBateo =
    "SUM(b.R + b.H + 2*b.H2 + 3*b.H3 + 4*b.HR + b.RBI + b.SF + b.HB + b.BB + 2*b.SB - b.K)";
// HP may be NULL, so COALESCE makes it count as 0 rather than turning the whole sum into NULL.
const char* const PuntosPicheo =
    "ROUND(SUM(10*p.SHO + 10*p.CG + 3*p.IP + p.K + 10*p.W - 5*p.L - p.BB - COALESCE(p.HP, 0) - p.ER - p.H))";

} // namespace

TEST(PlayersMlb2019, OfTheDay) {
    // Both queries look at this single day, and category 1.
    const QDate fecha(2019, 7, 4);
    const QList<QPair<QString, QVariant>> dia{{"d", fecha.toString(Qt::ISODate)}};
    // Ties on points fall to the name and then the player code, so LIMIT 1 picks one definite
    // player.
    const QString bateador =
        rowsOf(QStringLiteral(
                   "SELECT CONCAT(j.Nombre, ' ', j.Apellidos), %1 AS pts FROM BattersHISTORIAL b"
                   " JOIN Jugadores j ON j.Codigo = b.Player WHERE DATE(b.Fecha) = :d AND b.Categoria = 1"
                   " GROUP BY b.Player ORDER BY pts DESC, 1, b.Player LIMIT 1")
                   .arg(PuntosBateo),
               dia)
            .value(0);
    const QString pitcher =
        rowsOf(QStringLiteral(
                   "SELECT CONCAT(j.Nombre, ' ', j.Apellidos), %1 AS pts FROM PitchersHISTORIAL p"
                   " JOIN Jugadores j ON j.Codigo = p.Player WHERE DATE(p.Fecha) = :d AND p.Categoria = 1"
                   " GROUP BY p.Player ORDER BY pts DESC, 1, p.Player LIMIT 1")
                   .arg(PuntosPicheo),
               dia)
            .value(0);
    ASSERT_FALSE(bateador.isEmpty());
    const report::Document doc = TFRepMVP::run(mlb2019().context(), {1, fecha});
    const QVector<QStringList> players = detailRows(doc);
    ASSERT_EQ(players.size(), 2);
    // The report's detail row has the name in column 1, and its last column starts with the points
    // followed by a space.
    EXPECT_EQ(players[0][1] + "|" + players[0].last().section(' ', 0, 0), bateador);
    EXPECT_EQ(players[1][1] + "|" + players[1].last().section(' ', 0, 0), pitcher);
    std::cout << "[ medida  ] " << fecha.toString(Qt::ISODate).toStdString() << ": "
              << players[0].join(" / ").toStdString() << " ; " << players[1].join(" / ").toStdString()
              << "\n";
}

TEST(PlayersMlb2019, OfEveryMonth) {
    const QStringList meses{"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                            "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    QStringList expected;
    // For each month of 2019, picks the top player with positive points. The alias in the SQL is
    // the last letter of the table text ("b" or "p"), and the join to Ligas_Liga keeps only
    // players whose league is there.
    const auto winners = [&](const char* kind, const QString& table, const QString& nombre,
                             const char* puntos) {
        for (int month = 1; month <= 12; ++month) {
            const QString top = rowsOf(QStringLiteral("SELECT %1 AS n, %2 AS pts FROM %3"
                                                      " JOIN Jugadores j ON j.Codigo = %4.Player"
                                                      " JOIN Ligas_Liga l ON l.CodigoLiga = j.CodigoLiga"
                                                      " WHERE YEAR(%4.Fecha) = 2019 AND MONTH(%4.Fecha) = :m"
                                                      " GROUP BY %4.Player HAVING pts > 0"
                                                      " ORDER BY pts DESC, n, %4.Player LIMIT 1")
                                           .arg(nombre, QString::fromLatin1(puntos), table, table.right(1)),
                                       {{"m", month}})
                                    .value(0);
            // Months without a positive score add nothing, which leaves out the months with no
            // games.
            if (!top.isEmpty())
                expected << QStringLiteral("%1|%2|%3 Puntos ")
                                .arg(meses[month - 1], QString::fromLatin1(kind), top);
        }
    };
    winners("BATEADOR", "BattersHISTORIAL b", "CONCAT(j.Nombre, ' ', j.Apellidos)", PuntosBateo);
    // Pitcher names are cut to 15 characters, as the report prints them.
    winners("LANZADOR", "PitchersHISTORIAL p", "LEFT(CONCAT(j.Nombre, ' ', j.Apellidos), 15)", PuntosPicheo);
    // Seven months of play with one batter and one pitcher each make 14 entries.
    EXPECT_EQ(expected.size(), 14) << "March to September, batters and pitchers";

    QStringList got;
    for (const QStringList& entry : detailRows(TFRepMVPmesXmes::run(mlb2019().context(), "2019"), "QRGroup2"))
        got << entry.join('|');
    EXPECT_EQ(got, expected);
}
