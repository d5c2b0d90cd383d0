/*
 * Checks the statistics and standings computed from 2019 league data against official totals read
 * from CSV files. The batting and pitching grids are compared column by column for each player,
 * the pitching grid's order is checked, and every division's win-loss records are compared.
 * compare indexes the grid rows by player code and collects each difference as text, so a failing
 * test shows up to twenty of them at once.
 */
#include "competition/StandingData.h"
#include "stats/StatsData.h"
#include "support/LeagueFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Folder of the expected CSV files; the trailing slash lets the file names be appended directly.
const QString Expected = QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019/expected/");
// Lahman counts one game more or fewer than the play-by-play for these players (see the data's notes).
const QStringList GamesDiffer{"jackl001", "montm002", "ramiy001", "kells001"};

// Compares grid columns with the official columns, player by player; returns the mismatches.
QStringList compare(db::Query& grid, const QVector<QHash<QString, QString>>& expected,
                    const QList<QPair<QString, QString>>& columns) {
    // Player code to grid row, so each expected player is found without scanning; a repeated code
    // keeps its last row.
    QHash<QString, int> rowOf;
    for (int r = 0; r < grid.recordCount(); ++r)
        rowOf.insert(grid.value(r, "Codigo").toString(), r);
    QStringList mismatches;
    for (const auto& player : expected) {
        const QString code = player.value("Codigo");
        // A player absent from the grid counts as one mismatch, and his columns are not compared.
        if (!rowOf.contains(code)) {
            mismatches << code + " missing";
            continue;
        }
        for (const auto& [gridColumn, officialColumn] : columns) {
            // Only the games column is skipped for these players; their other columns are still
            // compared.
            if (officialColumn == "G" && GamesDiffer.contains(player.value("retroID")))
                continue;
            QVariant v = grid.value(rowOf.value(code), gridColumn);
            // The grid keeps innings as a fraction while the official column counts outs, so
            // innings times three are rounded: 9.333333 gives 27.999999, which rounds to 28 outs.
            // Other columns compare by their text.
            const QString got =
                gridColumn == "IP1" ? QString::number(std::lround(v.toDouble() * 3)) : v.toString();
            if (got != player.value(officialColumn))
                mismatches << QStringLiteral("%1 %2: expected %3, grid %4")
                                  .arg(code, gridColumn, player.value(officialColumn), got);
        }
    }
    return mismatches;
}
} // namespace

TEST(Mlb2019, BattingGridEqualsOfficialTotals) {
    stats::StatsData data;
    // One series in the Serie view; the same data object is reused below for the year view.
    data.calcular(mlb2019().context(), seleccion("2019", "2019-01", stats::Vista::Serie));
    db::Query& grid = data.bateo(stats::Vista::Serie);
    const auto expected = readCsv(Expected + "expected_batting.csv");
    // Together with no missing player, equal counts leave no extra player in the grid.
    EXPECT_EQ(grid.recordCount(), expected.size());
    const QStringList mismatches = compare(grid, expected,
                                           {{"J", "G"},
                                            {"AB", "AB"},
                                            {"CA", "R"},
                                            {"HITS", "H"},
                                            {"H2", "2B"},
                                            {"H3", "3B"},
                                            {"HR", "HR"},
                                            {"CE", "RBI"},
                                            {"BR", "SB"},
                                            {"BB", "BB"},
                                            {"K", "SO"},
                                            {"DB", "HBP"},
                                            {"SAC", "SF"}});
    // Only the first twenty mismatches are printed, to keep a failure readable.
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.mid(0, 20).join("\n").toStdString();

    // By year gives the same season (one series in 2019).
    data.calcular(mlb2019().context(), seleccion("2019", "", stats::Vista::Ano));
    // For the year view only the row count is compared, not the columns.
    EXPECT_EQ(data.bateo(stats::Vista::Ano).recordCount(), grid.recordCount());
}

TEST(Mlb2019, PitchingGridEqualsOfficialTotals) {
    stats::StatsData data;
    data.calcular(mlb2019().context(), seleccion("2019", "2019-01", stats::Vista::Serie));
    db::Query& grid = data.picheo(stats::Vista::Serie);
    QVector<QHash<QString, QString>> expected;
    for (const auto& p : readCsv(Expected + "expected_pitching.csv"))
        if (p.value("IPouts").toInt() > 0) // a pitcher without an out has no innings: not in the grid
            expected << p;
    EXPECT_EQ(grid.recordCount(), expected.size());
    const QStringList mismatches = compare(grid, expected,
                                           {{"G1", "G"},
                                            {"W1", "W"},
                                            {"L1", "L"},
                                            {"SHO1", "SHO"},
                                            {"IP1", "IPouts"},
                                            {"H1", "H"},
                                            {"ER1", "ER"},
                                            {"HR1", "HR"},
                                            {"BB1", "BB"},
                                            {"K1", "SO"},
                                            {"TBF1", "BFP"},
                                            {"HP1", "HBP"}});
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.mid(0, 20).join("\n").toStdString();
    // Most wins first, then the lower ERA.
    for (int r = 1; r < grid.recordCount(); ++r) {
        const int w0 = grid.value(r - 1, "W1").toInt(), w1 = grid.value(r, "W1").toInt();
        ASSERT_GE(w0, w1) << r;
        // ERA is compared only between equal wins; the order beyond wins and ERA is not checked.
        if (w0 == w1) {
            ASSERT_LE(grid.value(r - 1, "ERA").toDouble(), grid.value(r, "ERA").toDouble()) << r;
        }
    }
}

TEST(Mlb2019, StandingsOfEveryDivisionEqualOfficialRecords) {
    competition::StandingData data;
    QHash<QString, QPair<int, int>> official;
    for (const auto& t : readCsv(Expected + "expected_standings.csv"))
        official.insert(t.value("Codigo"), {t.value("W").toInt(), t.value("L").toInt()});
    data.recargarDivisiones(mlb2019().context(), 1);
    // Category 1 holds six divisions, each checked below for five teams.
    ASSERT_EQ(data.QryDivisiones.recordCount(), 6);
    int teams = 0;
    for (int d = 0; d < 6; ++d) {
        // Moving the division cursor chooses which division recargarStanding loads.
        data.QryDivisiones.setRecNo(d);
        data.recargarStanding(mlb2019().context(), "2019-01", 1);
        db::Query& q = data.QryStanding;
        ASSERT_EQ(q.recordCount(), 5) << data.QryDivisiones.text("Descripcion").toStdString();
        // Starts above the highest possible percentage, 1000, so the first team always passes the
        // check.
        int previous = 1001;
        for (q.first(); !q.eof(); q.next(), ++teams) {
            const QString team = q.text("CodigoEquipo");
            // A team missing from the official file reads as 0-0 from the hash's default value.
            EXPECT_EQ(q.asInt("JG"), official.value(team).first) << team.toStdString();
            EXPECT_EQ(q.asInt("JP"), official.value(team).second) << team.toStdString();
            EXPECT_EQ(q.text("Division"), data.QryDivisiones.text("Descripcion"));
            EXPECT_LE(q.asInt("Porc"), previous);
            previous = q.asInt("Porc");
        }
    }
    // All six divisions together must cover the 30 official teams.
    EXPECT_EQ(teams, 30);
}
