#include "TeamsLeague.h"
#include "reports/PageFrame.h"
#include "reports/ReportTable.h"
#include "stats/RepEstadisticasEquipos.h"
#include "stats/TeamReports.h"

#include <gtest/gtest.h>

namespace {

report::Document offense(const league::Seleccion& s) {
    return stats::ofensivaEquipos(teamsLeague().context(), s);
}

// Team and type of each page: the team from the page header, the type from its heading.
QStringList pagesOf(const report::Document& doc) {
    QStringList pages;
    for (int p = 0; p < int(doc.pages.size()); ++p)
        pages << firstText(doc, p, "PageHeaderBand1", 2) + " " + firstText(doc, p, "QRGroupTipo");
    return pages;
}

QVector<QSize> headerImages(const report::Document& doc, int page) {
    QVector<QSize> sizes;
    for (const auto& item : bandsNamed(doc, "PageHeaderBand1", page).at(0)->items)
        if (const auto* image = std::get_if<report::ImageItem>(&item))
            sizes << image->image.size();
    return sizes;
}

const QColor Navy(0, 0, 128), Red(Qt::red);

} // namespace

TEST(TeamOffense, EveryTeamAndTypeFromANewPageInNameOrder) {
    const report::Document doc = offense(teamsSelection("2022-01"));
    // Leones has no pitching lines; Osos (category 2) prints for Eva's line of category 1; Fede's line of
    // category 2 prints nowhere.
    EXPECT_EQ(pagesOf(doc), (QStringList{"Aguilas BATEO", "Aguilas PICHEO", "Leones BATEO", "Osos BATEO",
                                         "Tigres BATEO", "Tigres PICHEO"}));
    for (int p = 0; p < int(doc.pages.size()); ++p) {
        const QStringList header = texts(*bandsNamed(doc, "PageHeaderBand1", p).at(0));
        EXPECT_EQ(
            header.mid(0, 2),
            (QStringList{"Liga de Prueba", "Estadisticas (Bateo y Picheo): Primera Categoria:  Juvenil"}));
        EXPECT_TRUE(header.contains("Powered By KELMARO")) << p;
        // The batting headings open every page of a team, the pitching page too.
        EXPECT_EQ(bandsNamed(doc, "QRGroupEquipo", p).size(), 1u) << p;
    }
    EXPECT_TRUE(linesOf(doc, "Seis, Fede").isEmpty());
    ASSERT_EQ(linesOf(doc, "Cinco, Eva").size(), 1);
    // "Total: " and the team's lines at the end of each team, batting and pitching together.
    QStringList totals;
    for (const auto* band : bandsNamed(doc, "QRBandTotal"))
        totals << texts(*band);
    EXPECT_EQ(totals, (QStringList{"Total: 3", "Total: 1", "Total: 1", "Total: 3"}));
}

TEST(TeamOffense, HeadingsOfBothRows) {
    const report::Document doc = offense(teamsSelection("2022-01", {}, "01"));
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(texts(*bandsNamed(doc, "QRGroupEquipo", 0).at(0)),
              (QStringList{"BATEO", "ID JUGADOR", "J", "AP", "VB", "CA", "HITS", "H1",  "H2",  "H3", "H4",
                           "CE",    "TB",         "K", "BR", "DB", "BB", "SF",   "AVG", "OBP", "SLG"}));
    EXPECT_EQ(texts(*bandsNamed(doc, "QRGroupTipo", 1).at(0)),
              (QStringList{"PICHEO", "ID JUGADOR", "J", "IP", "TBF", "TAB", "H", "C", "CL", "H4", "BB", "SO",
                           "G", "P", "EFE", "AVE. OPOS.", "PCT. G/P"}));
    for (const auto* t : textItems(*bandsNamed(doc, "QRGroupTipo", 1).at(0)))
        EXPECT_EQ(t->color, QColor(Qt::white)) << t->text.toStdString();
}

TEST(TeamOffense, PitchingValuesStandUnderTheBattingNames) {
    const report::Document doc = offense(teamsSelection("2022-01"));
    // Batting: J AP VB CA HITS H1 H2 H3 H4 CE TB K BR DB BB SF AVG OBP SLG.
    const auto ana = linesOf(doc, "Uno, Ana");
    ASSERT_EQ(ana.size(), 1);
    EXPECT_EQ(ana[0].texts.mid(1),
              (QStringList{"101", "12", "50", "41", "9", "15", "8", "4",   "1",   "2",
                           "11",  "27", "7",  "5",  "2", "4",  "3", "366", "420", "659"}));
    // Pitching: J IP TBF TAB H C CL H4 BB SO G P EFE AVE.OPOS. PCT; no values in the places of TB, SF, OBP
    // and SLG.
    const auto beto = linesOf(doc, "Dos, Beto");
    ASSERT_EQ(beto.size(), 2);
    EXPECT_EQ(beto[0].texts.size(), 21);
    // Innings as scorers write them: 20 1/3 is 20.1; the ERA from the stored innings.
    EXPECT_EQ(beto[1].texts.mid(1), (QStringList{"102", "4", "20.1", "88", "77", "19", "8", "6", "2", "7",
                                                 "21", "3", "0", "2.66", "247", "1000"}));
    const auto gil = linesOf(doc, "Siete, Gil");
    ASSERT_EQ(gil.size(), 1);
    EXPECT_EQ(gil[0].texts.mid(1), (QStringList{"302", "1", "0.0", "2", "2", "2", "2", "2", "0", "0", "0",
                                                "0", "0", "", "1000", ""}))
        << "a pitcher without innings is printed, with empty ERA and PCT";
}

TEST(TeamOffense, WinsAndLossesRedAboveZero) {
    const report::Document doc = offense(teamsSelection("2022-01"));
    const auto colorsOf = [&](const QString& name, int line, int k, int br) {
        const auto lines = linesOf(doc, name);
        return lines.size() > line ? QVector<QColor>{lines[line].colors[k], lines[line].colors[br]}
                                   : QVector<QColor>{};
    };
    // Pitching lines: wins (K) and losses (BR) at items 12 and 13; batting lines at 13 and 14.
    EXPECT_EQ(colorsOf("Dos, Beto", 1, 12, 13), (QVector<QColor>{Red, Navy})) << "3 wins, no loss";
    EXPECT_EQ(colorsOf("Cuatro, Dario", 1, 12, 13), (QVector<QColor>{Navy, Red})) << "no win, 2 losses";
    EXPECT_EQ(colorsOf("Tres, Ciro", 0, 13, 14), (QVector<QColor>{Navy, Navy}))
        << "the next team's batter with strikeouts and a stolen base";
    EXPECT_EQ(colorsOf("Dos, Beto", 0, 13, 14), (QVector<QColor>{Navy, Navy}));
}

TEST(TeamOffense, OneTeamOrAnUnknownOne) {
    const report::Document leones = offense(teamsSelection("2022-01", {}, "02"));
    EXPECT_EQ(pagesOf(leones), QStringList{"Leones BATEO"});
    EXPECT_EQ(texts(*bandsNamed(leones, "QRBandTotal").at(0)), QStringList{"Total: 1"});
    try {
        offense(teamsSelection("2022-01", {}, "04"));
        FAIL() << "Osos is not a team of category 1";
    } catch (const reports::SelectionError& e) {
        EXPECT_STREQ(e.what(), "El equipo 04 no existe en la categoria 1.");
    }
}

TEST(TeamOffense, ByYearTheSecondLayoutWithTheTeamsLogo) {
    const report::Document doc = offense(teamsSelection({}, "2022", "01"));
    ASSERT_EQ(doc.pages.size(), 2u);
    const QStringList header = texts(*bandsNamed(doc, "PageHeaderBand1", 0).at(0));
    EXPECT_EQ(header.mid(1, 2), (QStringList{"Estadisticas (Bateo y Picheo) correspondiente al 2022 "
                                             "Categoria:  Juvenil",
                                             "Tigres"}));
    EXPECT_FALSE(header.contains("Powered By KELMARO"));
    EXPECT_EQ(headerImages(doc, 0), (QVector<QSize>{{20, 10}, {30, 15}})); // league and Tigres' logos
    // Both series of the year.
    const auto ana = linesOf(doc, "Uno, Ana");
    ASSERT_EQ(ana.size(), 1);
    EXPECT_EQ(ana[0].texts.mid(2, 5), (QStringList{"13", "54", "45", "9", "16"}));

    const report::Document leones = offense(teamsSelection({}, "2022", "02"));
    ASSERT_EQ(leones.pages.size(), 1u);
    EXPECT_EQ(headerImages(leones, 0), (QVector<QSize>{{20, 10}, {7, 9}})) << "no logo: the silhouette";
    const report::Document bySeries = offense(teamsSelection("2022-01", {}, "02"));
    EXPECT_EQ(headerImages(bySeries, 0).first(), QSize(20, 10));
    EXPECT_EQ(headerImages(bySeries, 0).size(), 2) << "the product mark at the right";
}

TEST(TeamOffense, NoLinesNoPages) {
    EXPECT_TRUE(offense(teamsSelection("2022-02", {}, "02")).pages.empty());
}

// Two players of one team with the same name are two lines, each under its own code, batting and
// pitching alike.
TEST(TeamOffense, NamesakesOfOneTeamStayApart) {
    LeagueFixture league("namesakes");
    league.exec(R"(
INSERT INTO Ligas_Liga VALUES ('01','ABC');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana','Uno','01','01','A'),('111','Ana','Uno','01','01','A');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1);
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,4,4,0,2,2,0,0,0,0,0,0,0,0,0,0),
 ('111','2022-03-01','2022-01',1,'1',1,5,5,0,1,1,0,0,0,0,0,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,IP,TBF,TAB,H,R,ER,HR,BB,K,HP,W,L) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,3,12,10,2,1,1,0,1,2,0,1,0),
 ('111','2022-03-01','2022-01',1,'1',1,2,10,9,4,3,3,0,1,1,0,0,1);
)");
    const report::Document doc = stats::ofensivaEquipos(league.context(), teamsSelection("2022-01"));
    QStringList lines;
    for (const PrintedLine& line : linesOf(doc, "Uno, Ana"))
        lines << line.texts.mid(1, 3).join(' ');
    EXPECT_EQ(lines, (QStringList{"101 1 4", "111 1 5", "101 1 3.0", "111 1 2.0"}));
}
