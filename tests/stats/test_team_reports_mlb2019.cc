#include "stats/TeamReports.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString Expected = QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019/expected/");
// Lahman counts one game more or fewer than the play-by-play for these players (see the data's notes).
const QStringList GamesDiffer{"jackl001", "montm002", "ramiy001", "kells001"};

league::Seleccion season(const QString& team = {}) {
    league::Seleccion s = seleccion("2019", "2019-01", league::Vista::Serie);
    s.equipo = team;
    return s;
}

// The printed detail lines of a given number of texts (a batting line has 21, a pitching line 17, a
// catcher's fielding line 18), by player code.
QHash<QString, QStringList> linesBy(const report::Document& doc, int size) {
    QHash<QString, QStringList> lines;
    for (const auto* band : bandsNamed(doc, "DetailBand1")) {
        QStringList line;
        for (const auto* t : textItems(*band))
            line << t->text;
        if (line.size() == size) {
            EXPECT_FALSE(lines.contains(line[1])) << line[1].toStdString() << " printed twice";
            lines.insert(line[1], line);
        }
    }
    return lines;
}

// Printed column (index in the line) against official column, player by player; the mismatches.
QStringList compare(const QHash<QString, QStringList>& printed,
                    const QVector<QHash<QString, QString>>& expected,
                    const QList<QPair<int, QString>>& columns) {
    QStringList mismatches;
    for (const auto& player : expected) {
        const QString code = player.value("Codigo");
        if (!printed.contains(code)) {
            mismatches << code + " missing";
            continue;
        }
        const QStringList& line = printed.value(code);
        for (const auto& [index, official] : columns) {
            if (official == "G" && GamesDiffer.contains(player.value("retroID")))
                continue;
            // Innings print as scorers write them, whole innings and outs (212.1): outs are 3 w + o.
            const QStringList io = line[index].split('.');
            const QString got = official == "IPouts" && io.size() == 2 && io[1].size() == 1
                                    ? QString::number(io[0].toInt() * 3 + io[1].toInt())
                                    : line[index];
            if (got != player.value(official))
                mismatches << QStringLiteral("%1 %2: expected %3, printed %4")
                                  .arg(code, official, player.value(official), got);
        }
    }
    return mismatches;
}

} // namespace

TEST(TeamReportsMlb2019, EveryPlayersLinesEqualTheOfficialTotals) {
    const report::Document doc = stats::ofensivaEquipos(mlb2019().context(), season());
    EXPECT_EQ(bandsNamed(doc, "QRBandTotal").size(), 30u);

    const auto batting = readCsv(Expected + "expected_batting.csv");
    const auto bateo = linesBy(doc, 21);
    EXPECT_EQ(bateo.size(), batting.size());
    // J AP VB CA HITS H1 H2 H3 H4 CE TB K BR DB BB SF after the name and the code.
    QStringList mismatches = compare(bateo, batting,
                                     {{2, "G"},
                                      {4, "AB"},
                                      {5, "R"},
                                      {6, "H"},
                                      {8, "2B"},
                                      {9, "3B"},
                                      {10, "HR"},
                                      {11, "RBI"},
                                      {13, "SO"},
                                      {14, "SB"},
                                      {15, "HBP"},
                                      {16, "BB"},
                                      {17, "SF"}});
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.mid(0, 20).join("\n").toStdString();

    // J IP TBF TAB H C CL H4 BB SO G P: pitchers without an out are printed too.
    const auto pitching = readCsv(Expected + "expected_pitching.csv");
    const auto picheo = linesBy(doc, 17);
    EXPECT_EQ(picheo.size(), pitching.size());
    mismatches = compare(picheo, pitching,
                         {{2, "G"},
                          {3, "IPouts"},
                          {4, "BFP"},
                          {6, "H"},
                          {8, "ER"},
                          {9, "HR"},
                          {10, "BB"},
                          {11, "SO"},
                          {12, "W"},
                          {13, "L"}});
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.mid(0, 20).join("\n").toStdString();
}

TEST(TeamReportsMlb2019, CatchersStolenBasesAndCaughtStealingAddUp) {
    const report::Document doc = stats::defensivaEquipos(mlb2019().context(), season());
    EXPECT_EQ(bandsNamed(doc, "QRBandTotal").size(), 30u);
    int brp = 0, oar = 0;
    for (const auto* band : bandsNamed(doc, "DetailBand1")) {
        const auto items = textItems(*band);
        if (items.size() == 18) { // a catcher's line: PB ICA BRP OAR %OAR after TPI
            brp += items[14]->text.toInt();
            oar += items[15]->text.toInt();
        }
    }
    EXPECT_EQ(brp, 2280);
    EXPECT_EQ(oar, 832);
}
