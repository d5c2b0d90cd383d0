// The rosters and the league structure report on a small league.
#include "league/RepEstructura.h"
#include "league/RepRosters.h"
#include "league/StructureReports.h"
#include "platform/report/TextDump.h"
#include "reports/ReportTable.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>

namespace {

// Category 1 Juvenil: 07 Aguilas and 08 Zorros (Norte), 05 Tigres (Sur), 09 without a division, 10 with a
// division that does not exist. Category 2 Mayor: 11 Largos (40 players) and 12 Vacios (none), Unica.
struct RosterLeague : LeagueFixture {
    // Builds the shared league. Teams 09 (no division) and 10 (division 99, which Divisiones
    // lacks) stay out of the structure report. Team 12 has no players. Player 706 has status 'I',
    // so the roster leaves him out.
    explicit RosterLeague(const config::Settings& s) : LeagueFixture("rosters", s) {
        exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',13,15,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Divisiones VALUES (1,'Norte',1,'01'),(2,'Sur',1,'01'),(3,'Unica',2,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('05','01','Tigres',1,2),('07','01','Aguilas',1,1),('08','01','Zorros',1,1),('09','01','Sin Division',1,NULL),
 ('10','01','Division Perdida',1,99),('11','01','Largos',2,3),('12','01','Vacios',2,3);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status,Num_Unif) VALUES
 ('701','Ana','Zeta','07','01','A','10'),('702','Beto','Alba','07','01','A','9'),
 ('703','Ciro','Mora','07','01','A',NULL),('704','Dino','Vera','07','01','A',''),
 ('705','Eli','Cano','07','01','A','2'),('706','Fito','Diaz','07','01','I','1'),
 ('501','Gil','Ruiz','05','01','A','5'),('502','Hugo','Paz','05','01','A','3'),
 ('801','Ivan','Sol','08','01','A','1');
)");
        // Team 11 gets forty rows: code 1100+i, surname "L" plus two zero-padded digits, and
        // uniform i. Because of the padding, surname order matches number order; for i=7 the row
        // is ('1107','Largo','L07','11','01','A','7').
        QStringList largos;
        for (int i = 1; i <= 40; ++i)
            largos << QStringLiteral("('%1','Largo','L%2','11','01','A','%3')")
                          .arg(1100 + i)
                          .arg(i, 2, 10, QChar('0'))
                          .arg(i);
        exec("INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status,Num_Unif) VALUES " +
             largos.join(',') + ";");
    }
};

// Report images are fetched from the web folder, with a 3000 ms limit per image.
config::Settings webSettings(const WebFolder& web) {
    config::Settings s;
    s.webBaseUrl = web.url();
    s.imageTimeoutMs = 3000;
    return s;
}

// The web folder of the league: team 07's logo, player 701's photo and the silhouette, each its own size.
WebFolder& web() {
    // The folder is built once and never deleted. Each image has a size of its own, so a test can
    // tell which file a band placed from its size alone.
    static WebFolder* w = [] {
        auto* folder = new WebFolder("rosters");
        folder->write("imagenes/liga/07.jpg", encodedImage(QSize(37, 23), "JPEG"));
        folder->write("imagenes/liga/701.jpg", encodedImage(QSize(20, 30), "JPEG"));
        folder->write("imagenes/FotoSilueta.jpg", encodedImage(QSize(11, 13), "JPEG"));
        return folder;
    }();
    return *w;
}

RosterLeague& rosterLeague() {
    // The league is built once, with settings that point at web(), which writes the images before
    // any report runs.
    static RosterLeague* l = new RosterLeague(webSettings(web()));
    return *l;
}

// The tests pass {} for every team, or a code twice for one team. With the flag true, lines are
// ordered by number.
report::Document roster(const RosterInput& input) {
    return TFRepROSTERS::run(rosterLeague().context(), input);
}

// Number and name of every player listed, in order.
QStringList players(const report::Document& doc, int page = -1) {
    // Each detail band becomes its text items joined with '|'. A blank number therefore gives
    // "|Vera,Dino". The tests pass page -1 to read bands from every page.
    QStringList out;
    for (const auto* band : bandsNamed(doc, "DetailBand1", page)) {
        QStringList cells;
        for (const auto* t : textItems(*band))
            cells << t->text;
        out << cells.join('|');
    }
    return out;
}

// Returns one '|'-joined string per band with that name, e.g. "CATEGORIA:|Juvenil".
QStringList bandTexts(const report::Document& doc, const QString& name, int page = -1) {
    QStringList out;
    for (const auto* band : bandsNamed(doc, name, page))
        out << texts(*band).join('|');
    return out;
}

// Only image items count toward index, because `image &&` short-circuits before i++. If the band
// has fewer images, the result is an empty QSize.
QSize imageAt(const report::PlacedBand& band, int index) {
    int i = 0;
    for (const auto& item : band.items)
        if (const auto* image = std::get_if<report::ImageItem>(&item); image && i++ == index)
            return image->image.size();
    return {};
}

} // namespace

TEST(Roster, ByNumbersWithoutANumberFirstAndAnEmptyNumberEmpty) {
    const report::Document doc = roster({"07", "07", true});
    ASSERT_EQ(doc.pages.size(), 1u);
    // No number ("--") and an empty one both count as 0; 9 comes before 10.
    EXPECT_EQ(players(doc),
              (QStringList{"--|Mora,Ciro", "|Vera,Dino", "2|Cano,Eli", "9|Alba,Beto", "10|Zeta,Ana"}));
    EXPECT_EQ(bandTexts(doc, "QRGroup1"), QStringList{"Aguilas"});
    // The total counts the listed players: 5 for team 07, since 706 is inactive.
    EXPECT_EQ(bandTexts(doc, "QRBand1"), QStringList{"Total Equipos: 5"});
    EXPECT_EQ(bandTexts(doc, "ColumnHeaderBand1"), QStringList{"CATEGORIA:|Juvenil"});
    const QStringList header = texts(*bandsNamed(doc, "PageHeaderBand1")[0]);
    EXPECT_EQ(header.mid(0, 2), (QStringList{"Liga de Prueba", "Roster"}));

    // The team's logo at the left of the header; the league has no logo: the silhouette at the right.
    // The photo of 701 in his line, the silhouette in the others.
    const auto* pageHeader = bandsNamed(doc, "PageHeaderBand1")[0];
    // 37x23 is logo 07.jpg; 11x13 is the silhouette.
    EXPECT_EQ(imageAt(*pageHeader, 0), QSize(37, 23));
    EXPECT_EQ(imageAt(*pageHeader, 1), QSize(11, 13));
    const auto details = bandsNamed(doc, "DetailBand1");
    // details[4] is Zeta,Ana (player 701), fifth in number order, and 20x30 is her photo.
    // details[0], Mora,Ciro, has no photo file.
    EXPECT_EQ(imageAt(*details[4], 0), QSize(20, 30));
    EXPECT_EQ(imageAt(*details[0], 0), QSize(11, 13));
    // The name in bold navy Arial Narrow 14, the number white on navy.
    const auto* name = textItem(*details[4], "Zeta,Ana");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font.family, "Arial Narrow");
    EXPECT_EQ(name->font.pointSize, 14);
    EXPECT_TRUE(name->font.bold);
    EXPECT_EQ(name->color, reports::Navy);
    EXPECT_EQ(textItem(*details[4], "10")->color, QColor(Qt::white));
}

TEST(Roster, NeitherBoxBySurnameEveryTeamOnItsOwnPage) {
    // With nothing selected, every team with active players is listed, lines ordered by surname.
    const report::Document doc = roster({});
    EXPECT_EQ(players(doc, 0),
              (QStringList{"9|Alba,Beto", "2|Cano,Eli", "--|Mora,Ciro", "|Vera,Dino", "10|Zeta,Ana"}));
    // By category, then team name; the inactive player and the team without players are not listed.
    EXPECT_EQ(bandTexts(doc, "QRGroup1"), (QStringList{"Aguilas", "Tigres", "Zorros", "Largos", "Largos"}));
    EXPECT_EQ(players(doc, 1), (QStringList{"3|Paz,Hugo", "5|Ruiz,Gil"}));
    // There are four totals for five headers, since the repeated Largos header closes with one
    // total.
    EXPECT_EQ(bandTexts(doc, "QRBand1"),
              (QStringList{"Total Equipos: 5", "Total Equipos: 2", "Total Equipos: 1", "Total Equipos: 40"}));
    EXPECT_FALSE(report::documentText(doc).contains("Diaz"));
    // Pages 0 to 2 hold Aguilas, Tigres and Zorros, so page 3 is the first page of Largos, in
    // category Mayor.
    EXPECT_EQ(bandTexts(doc, "ColumnHeaderBand1", 3).first(), "CATEGORIA:|Mayor");
}

TEST(Roster, ALongTeamGoesOnInTheSecondColumnAndOnTheNextPageUnderItsHeader) {
    const report::Document doc = roster({"11", "11", true});
    ASSERT_EQ(doc.pages.size(), 2u);
    const auto first = bandsNamed(doc, "DetailBand1", 0);
    // The second column is taken to start 90 mm right of the first detail's left edge. Some, but
    // not all, detail bands of page 1 must lie there.
    const double secondColumn = first.front()->box.left() + report::mm(90);
    const auto inSecond = std::count_if(first.begin(), first.end(),
                                        [&](const auto* b) { return b->box.left() >= secondColumn; });
    EXPECT_GT(inSecond, 0);
    EXPECT_LT(inSecond, long(first.size()));
    // The second page starts with the team's header again, then the players where the first page left off.
    const report::Page& second = doc.pages[1];
    std::vector<QString> order;
    // Only group headers and details are kept, in page order, to check that the team header comes
    // first.
    for (const auto& band : second.bands)
        if (band.kind == report::BandKind::GroupHeader || band.kind == report::BandKind::Detail)
            order.push_back(band.name);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "QRGroup1");
    EXPECT_EQ(bandTexts(doc, "QRGroup1", 1), QStringList{"Largos"});
    const QStringList all = players(doc);
    EXPECT_EQ(all.size(), 40);
    EXPECT_EQ(all.first(), "1|L01,Largo");
    EXPECT_EQ(all.last(), "40|L40,Largo");
    // Page 2 starts exactly at the player after page 1's last, so none is repeated or skipped.
    EXPECT_EQ(players(doc, 1).first(), all[int(first.size())]);
    EXPECT_EQ(bandTexts(doc, "QRBand1", 1), QStringList{"Total Equipos: 40"});
}

TEST(Roster, FromTheTableOfReports) {
    // Registration makes "roster" known to runReport. A Seleccion picks a team, an order or a
    // category.
    reports::registerStructureReports();
    const login::LeagueContext league = rosterLeague().context();
    league::Seleccion s;
    s.equipo = "05";
    s.orden = "numbers";
    // With team 05 in number order, Paz (3) comes before Ruiz (5).
    EXPECT_EQ(players(reports::runReport("roster", league, s)), (QStringList{"3|Paz,Hugo", "5|Ruiz,Gil"}));
    s = {};
    s.categoria = 2;
    // In category 2 only Largos is listed, over two pages; Vacios has no players.
    EXPECT_EQ(bandTexts(reports::runReport("roster", league, s), "QRGroup1"),
              (QStringList{"Largos", "Largos"}));

    // Returns the SelectionError text, or "(no error)" when the run succeeds. Other exceptions
    // pass through.
    const auto refused = [&](const league::Seleccion& sel) {
        try {
            reports::runReport("roster", league, sel);
        } catch (const reports::SelectionError& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("(no error)");
    };
    s = {};
    s.equipo = "55";
    EXPECT_EQ(refused(s), "El equipo 55 no existe en esta liga.");
    s = {};
    s.categoria = 9;
    EXPECT_EQ(refused(s), "La categoria 9 no existe en esta liga.");
    // Team codes are bound, never spliced into the statement: a quote is only a character of the code.
    s = {};
    s.equipo = "07' OR '1'='1";
    EXPECT_EQ(refused(s), "El equipo 07' OR '1'='1 no existe en esta liga.");
    // Called directly, an unknown or quoted code yields an empty document, not an error.
    EXPECT_TRUE(roster({"07'", "07'"}).pages.empty());
    EXPECT_TRUE(roster({"99", "99"}).pages.empty());
}

TEST(Estructura, CategoryPerPageTeamsByDivisionWithoutTeamsOfNoDivision) {
    // Each category is printed on a page of its own.
    const report::Document doc = TFRepESTRUCTURA::run(rosterLeague().context());
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(texts(*bandsNamed(doc, "PageHeaderBand1", 0)[0]).mid(0, 2),
              (QStringList{"Liga de Prueba", "Estructura General de la Liga"}));
    EXPECT_EQ(bandTexts(doc, "QRGroup1"),
              (QStringList{"Juvenil|Grupo o División", "Mayor|Grupo o División"}));
    // Teams are grouped by division, Norte's before Sur's.
    EXPECT_EQ(bandTexts(doc, "DetailBand1", 0), (QStringList{"Aguilas|Norte", "Zorros|Norte", "Tigres|Sur"}));
    EXPECT_EQ(bandTexts(doc, "DetailBand1", 1), (QStringList{"Largos|Unica", "Vacios|Unica"}));
    // Here the totals count teams, so Vacios counts even without players.
    EXPECT_EQ(bandTexts(doc, "QRBand1"), (QStringList{"Total Equipos: 3", "Total Equipos: 2"}));
    const QString text = report::documentText(doc);
    EXPECT_FALSE(text.contains("Sin Division"));
    EXPECT_FALSE(text.contains("Division Perdida"));
    const auto* division = textItem(*bandsNamed(doc, "DetailBand1", 0)[0], "Norte");
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(division->color, QColor(Qt::white));
    EXPECT_TRUE(textItem(*bandsNamed(doc, "QRGroup1", 0)[0], "Grupo o División")->font.underline);
}
