#include "SeasonRows.h"
#include "competition/RepBoxScores.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

// Three games: the Tokyo opener, a game in mid-season and the last game of the season.
TEST(BoxScoreMlb2019, LineScoreAndBattersEqualTheGamesLinesAndPlays) {
    for (int game : {1, 1234, 2429}) {
        SCOPED_TRACE(game);
        const QStringList result = rowsOf("Select CodigoVis, CodigoHom, CarVis, CarHom, Cast(Fecha as Date) "
                                          "from Resultados where NumJuego = :n",
                                          {{"n", game}});
        ASSERT_EQ(result.size(), 1);
        const QStringList r = result[0].split('|');
        const QString vis = r[0], hom = r[1];
        const QDate fecha = QDate::fromString(r[4], "dd/MM/yyyy");
        ASSERT_TRUE(fecha.isValid()) << r[4].toStdString();

        TFRepBOXSCORES form(mlb2019().context(), {"2019-01", game});
        const report::Document doc = form.run();
        ASSERT_FALSE(doc.pages.empty());

        // Line score: the runs of each inning from the plays, innings 1 to 10; the plays add up to the
        // result's runs.
        QStringList visCells(10), homCells(10);
        int visRuns = 0, homRuns = 0;
        for (const QString& row : rowsOf("Select INNING, Cod_Equipo, Sum(CA) from KELMARO_Jugadas "
                                         "where NUM_JUEGO_WEB = :n group by INNING, Cod_Equipo",
                                         {{"n", game}})) {
            const QStringList p = row.split('|');
            const int inning = p[0].toInt(), runs = p[2].toInt();
            (p[1] == vis ? visRuns : homRuns) += runs;
            if (inning <= 10) {
                (p[1] == vis ? visCells : homCells)[inning - 1] = QString::number(runs);
                // An inning in which only the other club batted shows 0 for this one.
                QStringList& other = p[1] == vis ? homCells : visCells;
                if (other[inning - 1].isEmpty())
                    other[inning - 1] = "0";
            }
        }
        EXPECT_EQ(visRuns, r[2].toInt());
        EXPECT_EQ(homRuns, r[3].toInt());
        const QStringList header = texts(*bandsNamed(doc, "PageHeaderBand1")[0]);
        QStringList line = QStringList{form.QryResultados.text("EquipoVisitante")} + visCells;
        line << r[2] << form.QryResultados.text("EquipoHomeClub") << homCells << r[3];
        line.removeAll(QString());
        const QString expected = line.join('|');
        EXPECT_TRUE(header.join('|').contains(expected)) << header.join('|').toStdString() << "\n"
                                                         << expected.toStdString();

        // Batters: name, at-bats, hits, singles, doubles, triples, home runs, runs, runs batted in, walks,
        // strikeouts, stolen bases, as the per-game batting lines have them.
        QStringList expectedLines =
            rowsOf("Select CONCAT(J.Nombre,' ',J.Apellidos), B.AB, B.H, B.H-B.H2-B.H3-B.HR, B.H2, B.H3, "
                   "B.HR, B.R, B.RBI, "
                   "B.BB, B.K, B.SB from BattersHISTORIAL B join Jugadores J on J.Codigo = B.Player "
                   "where B.Fecha = (Select Fecha from Resultados where NumJuego = :n) and "
                   "(B.AB+B.BB+B.HB+B.SF > 0 or B.R > 0) "
                   "and B.Player in (Select Cod_Jug from Numeritos where JuegoNumero = :n)",
                   {{"n", game}});
        QStringList printed;
        for (const auto* band : bandsNamed(doc, "DetailBand1")) {
            const QStringList t = texts(*band);
            if (t.size() >= 12) // batting lines (the average may be empty); pitching lines show at most eight
                printed << t.mid(0, 12).join('|');
        }
        expectedLines.sort();
        printed.sort();
        EXPECT_EQ(printed, expectedLines);
        EXPECT_GT(printed.size(), 17);
        // Every pitcher of the game has his line too.
        const int pitchers =
            rowsOf("Select Count(*) from Numeritos where JuegoNumero = :n and BE > 0", {{"n", game}})[0]
                .toInt();
        EXPECT_GT(pitchers, 1);
        EXPECT_EQ(int(bandsNamed(doc, "DetailBand1").size()), printed.size() + pitchers);
    }
}
