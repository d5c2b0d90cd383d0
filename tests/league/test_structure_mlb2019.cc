// The rosters and the structure report on the 2019 season of ../shared/data/mlb2019.
#include "league/RepEstructura.h"
#include "league/RepRosters.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

// Every player is active and belongs to the team of his last game: each team's roster lists exactly the
// players whose last box-score line is for that team, worked out here from the lines themselves.
TEST(Mlb2019Structure, EveryRosterListsThePlayersWhoseLastGameWasForTheTeam) {
    const login::LeagueContext league = mlb2019().context();
    db::Query last;
    last.setConnection(league.connection);
    // For each player, the query keeps the team of every box-score line dated at his latest Fecha;
    // DISTINCT folds repeated lines for that team, and the name is built as "Apellidos,Nombre" to
    // match the roster's cells.
    last.setSql(QStringLiteral(
        "SELECT DISTINCT e.Nombre AS Equipo, CONCAT(j.Apellidos,',',j.Nombre) AS Nombre FROM Jugadores j "
        "JOIN Numeritos n ON n.Cod_Jug = j.Codigo JOIN Equipos e ON e.Codigo = n.Cod_Equipo "
        "WHERE n.Fecha = (SELECT MAX(m.Fecha) FROM Numeritos m WHERE m.Cod_Jug = j.Codigo)"));
    last.open();
    // Team name to the set of names expected under it, so the report's order of players does not
    // matter here.
    QMap<QString, QSet<QString>> expected;
    for (int r = 0; r < last.recordCount(); ++r)
        expected[last.value(r, "Equipo").toString()] << last.value(r, "Nombre").toString();
    ASSERT_EQ(expected.size(), 30);

    const report::Document doc = TFRepROSTERS::run(league, {});
    QMap<QString, QSet<QString>> listed;
    int lines = 0;
    // The last group header seen names the team for every detail band after it, across page breaks
    // too.
    QString team;
    for (const report::Page& page : doc.pages)
        for (const report::PlacedBand& band : page.bands) {
            if (band.name == "QRGroup1")
                team = texts(band).value(0);
            else if (band.name == "DetailBand1") {
                const QStringList cells = texts(band); // no uniform numbers in the season: "--" and the name
                ASSERT_EQ(cells.size(), 2) << cells.join('|').toStdString();
                EXPECT_EQ(cells[0], "--");
                // Note the cell as the roster prints it, for comparison with the query's sets.
                listed[team] << cells[1];
                ++lines;
            }
        }
    // Counted apart because the sets would hide a player printed twice.
    EXPECT_EQ(lines, 1410);
    // Team names are compared first, so a missing or extra team shows plainly before the per-team
    // checks.
    EXPECT_EQ(listed.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(listed.value(it.key()), it.value()) << it.key().toStdString();
}

TEST(Mlb2019Structure, ThirtyTeamsUnderSixDivisions) {
    const report::Document doc = TFRepESTRUCTURA::run(mlb2019().context());
    QMap<QString, int> perDivision;
    // The second cell of each detail line is taken as its division, so each of the 30 teams adds
    // one to its division's count.
    for (const auto* band : bandsNamed(doc, "DetailBand1"))
        ++perDivision[texts(*band).value(1)];
    EXPECT_EQ(perDivision, (QMap<QString, int>{{"AL Central", 5},
                                               {"AL East", 5},
                                               {"AL West", 5},
                                               {"NL Central", 5},
                                               {"NL East", 5},
                                               {"NL West", 5}}));
    const auto headers = bandsNamed(doc, "QRGroup1");
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(texts(*headers[0]), (QStringList{"MLB", "Grupo o División"}));
    QStringList footers;
    // Every footer band's cells are gathered, so an extra footer or cell would fail the check
    // below.
    for (const auto* band : bandsNamed(doc, "QRBand1"))
        footers << texts(*band);
    EXPECT_EQ(footers, QStringList{"Total Equipos: 30"});
}
