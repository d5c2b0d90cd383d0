/*
 * Checks the team defense report that stats::defensivaEquipos builds for the shared teams league
 * under a league::Seleccion. The tests cover one page per team, the position headings, each
 * player's fielding line with columns kept for catchers or for pitchers, the legend on every page,
 * and selections of one team or of a whole year. Every test goes through defense(), then reads the
 * document's bands by name with the helpers texts, bandsNamed, linesOf and firstText. positionsOn
 * gathers a page's team and position headings.
 */
#include "TeamsLeague.h"
#include "stats/RepDefensivaEquipos.h"
#include "stats/TeamReports.h"

#include <gtest/gtest.h>

namespace {

report::Document defense(const league::Seleccion& s) {
    return stats::defensivaEquipos(teamsLeague().context(), s);
}

// The position boxes of a page, team heading first.
QStringList positionsOn(const report::Document& doc, int page) {
    // The bands are read in page order, so the team heading's position comes before the position
    // group headings.
    QStringList out;
    for (const auto& band : doc.pages.at(page).bands)
        if (band.name == "QRGroupEquipo" || band.name == "QRGroupPos")
            out << texts(band);
    return out;
}

} // namespace

TEST(TeamDefense, TeamsInCodeOrderEachFromANewPage) {
    const report::Document doc = defense(teamsSelection("2022-01"));
    // Series 2022-01 with no team given: one page per team, three in all.
    ASSERT_EQ(doc.pages.size(), 3u);
    QStringList teams;
    for (int p = 0; p < 3; ++p)
        teams << firstText(doc, p, "PageHeaderBand1", 2);
    EXPECT_EQ(teams, (QStringList{"Tigres", "Leones", "Aguilas"}));
    EXPECT_EQ(firstText(doc, 0, "PageHeaderBand1", 1),
              "Estadisticas DEFENSIVAS por Equipos: Primera Categoria:  Juvenil");
    // The team's heading shows its first position; then each position has its own.
    EXPECT_EQ(positionsOn(doc, 0), (QStringList{"P", "P", "1B", "SS"}));
    EXPECT_EQ(positionsOn(doc, 1), (QStringList{"C", "C", "1B"}));
    // Dario fielded for Leones and for Aguilas: a line under each.
    EXPECT_EQ(linesOf(doc, "Dario,Cuatro").size(), 2);
    QStringList totals;
    for (const auto* band : bandsNamed(doc, "QRBandTotal"))
        totals << texts(*band);
    // One total per team, in page order.
    EXPECT_EQ(totals, (QStringList{"Total: 3", "Total: 2", "Total: 1"}));
}

TEST(TeamDefense, CatchersFiguresOnlyForCAndPickOffsOnlyForP) {
    // Every line has the ID and the ten common figures. Catcher lines add PB, ICA, BRP, OAR and
    // %OAR, pitcher lines add only SPP, and other positions go straight to %FILDEO.
    const report::Document doc = defense(teamsSelection("2022-01"));
    // J A O ET EF TE DP DPI TP TPI, then PB ICA BRP OAR %OAR, SPP, %FILDEO.
    const struct {
        const char* name;
        QStringList line;
    } cases[] = {
        {"Ana,Uno", {"101", "1", "0", "5", "0", "0", "0", "0", "0", "0", "0", "1000%"}}, // 1B
        // At SS two lines of game type 1 and one of type 2: J counts the three, the sums only the first two.
        {"Ana,Uno", {"101", "3", "10", "30", "1", "1", "2", "1", "1", "0", "0", "952%"}},
        {"Beto,Dos", {"102", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "2", "1000%"}},
        // The line without figures counts in J only.
        {"Ciro,Tres",
         {"201", "2", "0", "5", "0", "0", "0", "0", "0", "0", "0", "1", "1", "6", "2", "25%", "1000%"}},
    };
    // seen counts how often a name has come up, so the second Ana case is checked against her
    // second printed line. Ana at SS gives (10 + 30) / (10 + 30 + 2) = 0.952, printed 952%, and
    // Ciro's 2 outs against 6 steals give 2 / 8 = 25%.
    QMap<QString, int> seen;
    for (const auto& c : cases) {
        const auto lines = linesOf(doc, c.name);
        const int n = seen[c.name]++;
        ASSERT_GT(lines.size(), n) << c.name;
        // mid(1) drops the line's first text, which comes before the ID.
        EXPECT_EQ(lines[n].texts.mid(1), c.line) << c.name;
    }
    // The catcher's figures print in maroon.
    EXPECT_EQ(linesOf(doc, "Ciro,Tres").at(0).colors.at(12), QColor(128, 0, 0));
}

TEST(TeamDefense, HeadingsAndTheLegendOnEveryPage) {
    const report::Document doc = defense(teamsSelection("2022-01"));
    // The first page's header band, read from the catchers' title to its end.
    const QStringList header = texts(*bandsNamed(doc, "PageHeaderBand1", 0).at(0));
    EXPECT_EQ(header.mid(header.indexOf("ESTADISTICAS CATCHERS")), (QStringList{"ESTADISTICAS CATCHERS",
                                                                                "POSICIONES",
                                                                                "ID JUGADOR",
                                                                                "J",
                                                                                "A",
                                                                                "O",
                                                                                "ET",
                                                                                "EF",
                                                                                "TE",
                                                                                "DP",
                                                                                "DPI",
                                                                                "TP",
                                                                                "TPI",
                                                                                "PB",
                                                                                "ICA",
                                                                                "BRP",
                                                                                "OAR",
                                                                                "%OAR",
                                                                                "SPP",
                                                                                "%FILDEO"}));
    const QList<QPair<QString, QString>> legend{
        {"J", "Juegos Jugados"},
        {"A", "Asistencias"},
        {"O", "Outs Realizados"},
        {"ET", "Errores en Tiro"},
        {"EF", "Errores en Fildeo"},
        {"TE", "Total de Errores"},
        {"DP", "Doble Plays"},
        {"DPI", "Doble Plays Iniciados"},
        {"TP", "Triple Plays"},
        {"TPI", "Triple Plays Iniciados"},
        {"PB", "PassBall (Catchers)"},
        {"ICA", "Interferencias (Catchers)"},
        {"BRP", "Bases Robadas Permitidas"},
        {"OAR", "Corredores Outs Robando"},
        {"%OAR", "% Corredores Outs Robando"},
        {"SPP", "Corredores Sorprendidos por Pitcher"},
        {"%FILDEO", "Porcentaje de Fildeo"},
    };
    // The legend must hold exactly these pairs in this order.
    EXPECT_EQ(stats::leyendaDefensiva(), legend);
    for (int p = 0; p < int(doc.pages.size()); ++p) {
        // Each page, checked by index, holds exactly one legend band.
        const auto bands = bandsNamed(doc, "QRBandLeyenda", p);
        ASSERT_EQ(bands.size(), 1u) << p;
        // Each meaning on the line of its abbreviation, right after it.
        const auto items = textItems(*bands[0]);
        for (const auto& [abbreviation, meaning] : legend) {
            const auto a =
                std::find_if(items.begin(), items.end(), [&](auto* t) { return t->text == abbreviation; });
            const auto m =
                std::find_if(items.begin(), items.end(), [&](auto* t) { return t->text == meaning; });
            ASSERT_TRUE(a != items.end() && m != items.end()) << abbreviation.toStdString();
            EXPECT_NEAR((*a)->box.top(), (*m)->box.top(), 0.01) << abbreviation.toStdString();
            EXPECT_NEAR((*a)->box.right(), (*m)->box.left(), 0.01) << abbreviation.toStdString();
        }
    }
}

TEST(TeamDefense, OneTeamAndByYear) {
    // Team code 02 alone gives a single page, headed Leones.
    const report::Document leones = defense(teamsSelection("2022-01", {}, "02"));
    ASSERT_EQ(leones.pages.size(), 1u);
    EXPECT_EQ(firstText(leones, 0, "PageHeaderBand1", 2), "Leones");
    // By year the lines of both series: Ana's SS line with the one of 2022-02.
    const report::Document year = defense(teamsSelection({}, "2022", "01"));
    ASSERT_EQ(year.pages.size(), 1u);
    EXPECT_EQ(firstText(year, 0, "PageHeaderBand1", 1),
              "Estadisticas DEFENSIVAS por Equipos correspondiente al 2022 Categoria:  Juvenil");
    const auto ana = linesOf(year, "Ana,Uno");
    ASSERT_EQ(ana.size(), 2);
    // The SS line adds both series: J 3 + 1 = 4, A 10 + 2 = 12, O 30 + 3 = 33.
    EXPECT_EQ(ana[1].texts.mid(1, 4), (QStringList{"101", "4", "12", "33"})); // J A O
}
