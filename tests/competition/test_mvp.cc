#include "competition/MvpQueries.h"
#include "competition/RepMVP.h"
#include "competition/RepMVPmesXmes.h"
#include "platform/report/TextDump.h"
#include "reports/Artwork.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>

namespace {

// Category 1: Tigres (01) and Leones (02); category 2: Osos (03).
//  2022-05-07, category 1: Ana Uno (101) bats twice (3 hits, one a home run, 2 runs, 4 runs batted in,
//    a strikeout: 12); Beto Dos (102) walks 6 times and drives in 6 (12, after Ana by name); Ciro (103)
//    scores -2; another Ana Uno (104, Leones) 4. Carlos Pitcher (201) pitches 7 innings with HP NULL
//    (31); Dario Relevo (202) 6 1/3 innings (18.999999 + 2 - 3, rounded 18). Oscar Osos (301) scores 28
//    in category 2.
//  2022-05-08: Ciro scores -1; Dario loses with 2 2/3 innings and a strikeout (4).
//  2021, March to June: one batter and one pitcher a month.
//  2022: July only pitchers; August two pitchers whose names share their first 15 characters
//    (Maximiliano Her...: 20 and 15) and two batters named Juan Perez (105: 3 in category 1 plus 4 in
//    category 2; 106: 5); June a player whose league is not among the member leagues.
struct MvpLeague : LeagueFixture {
    MvpLeague() : LeagueFixture("mvp") {
        exec(R"(
INSERT INTO Ligas_Liga VALUES ('01','LDP');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres','TIG',1,1),('02','01','Leones','LEO',1,1),('03','01','Osos','OSO',2,2);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga) VALUES
 ('101','Ana','Uno','01','01'),('102','Beto','Dos','01','01'),('103','Ciro','Tres','02','01'),
 ('104','Ana','Uno','02','01'),('105','Juan','Perez','01','01'),('106','Juan','Perez','02','01'),
 ('107','Zeta','Fuera','01','09'),
 ('201','Carlos','Pitcher','02','01'),('202','Dario','Relevo','01','01'),
 ('203','Maximiliano','Hernandez','01','01'),('204','Maximiliano','Herrera','01','01'),
 ('301','Oscar','Osos','03','01');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,R,H,H2,H3,HR,RBI,SF,HB,BB,K,SB) VALUES
 ('101','2022-05-07 13:00','2022-01',1,'1', 1,2,0,0,1,3,0,0,0,1,0),
 ('101','2022-05-07 19:00','2022-01',1,'1', 1,1,0,0,0,1,0,0,0,0,0),
 ('102','2022-05-07 13:00','2022-01',1,'1', 0,0,0,0,0,6,0,0,6,0,0),
 ('102','2022-05-06 13:00','2022-01',1,'1', 0,2,0,0,0,0,0,0,0,0,0),
 ('103','2022-05-07 13:00','2022-01',1,'1', 0,0,0,0,0,0,0,0,0,2,0),
 ('103','2022-05-08 13:00','2022-01',1,'1', 0,0,0,0,0,0,0,0,0,1,0),
 ('104','2022-05-07 19:00','2022-01',1,'1', 1,1,0,0,0,0,0,0,0,0,1),
 ('301','2022-05-07 13:00','2022-01',2,'1', 4,4,0,0,4,4,0,0,0,0,0),
 ('101','2021-03-10','2021-01',1,'1', 0,3,0,0,0,0,0,0,0,0,0),
 ('102','2021-04-10','2021-01',1,'1', 0,4,0,0,0,0,0,0,0,0,0),
 ('104','2021-05-10','2021-01',1,'1', 0,5,0,0,0,0,0,0,0,0,0),
 ('101','2021-06-10','2021-01',1,'1', 0,6,0,0,0,0,0,0,0,0,0),
 ('105','2022-08-10','2022-02',1,'1', 0,3,0,0,0,0,0,0,0,0,0),
 ('105','2022-08-11','2022-02',2,'1', 1,3,0,0,0,0,0,0,0,0,0),
 ('106','2022-08-10','2022-02',1,'1', 0,5,0,0,0,0,0,0,0,0,0),
 ('107','2022-06-10','2022-02',1,'1', 9,9,0,0,9,9,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,SHO,CG,IP,K,W,L,BB,HP,ER,H,WP) VALUES
 ('201','2022-05-07 13:00','2022-01',1,'1', 0,0,7,8,1,0,2,NULL,1,5,0),
 ('202','2022-05-07 19:00','2022-01',1,'1', 0,0,6.333333,2,0,0,0,0,0,3,0),
 ('202','2022-05-08 13:00','2022-01',1,'1', 0,0,2.666667,1,0,1,0,0,0,0,0),
 ('201','2021-03-10','2021-01',1,'1', 0,0,1,0,0,0,0,0,0,0,0),
 ('202','2021-04-10','2021-01',1,'1', 0,0,2,0,0,0,0,0,0,0,0),
 ('201','2021-05-10','2021-01',1,'1', 0,0,3,0,0,0,0,0,0,0,0),
 ('202','2021-06-10','2021-01',1,'1', 0,0,4,0,0,0,0,0,0,0,0),
 ('201','2022-07-10','2022-02',1,'1', 0,0,5,0,0,0,0,0,0,0,0),
 ('203','2022-08-10','2022-02',1,'1', 0,0,5,5,0,0,0,0,0,0,0),
 ('204','2022-08-10','2022-02',1,'1', 0,0,5,0,0,0,0,0,0,0,0);
)");
    }
};

MvpLeague& mvpLeague() {
    static MvpLeague* l = new MvpLeague;
    return *l;
}

report::Document day(int categoria, QDate fecha) {
    return TFRepMVP::run(mvpLeague().context(), {categoria, fecha});
}

// Kind, code and points of the day's candidates, in the query's order.
QStringList candidates(int categoria, const QString& fecha) {
    db::Query q;
    q.setConnection(mvpLeague().connection.get());
    q.setSql(competition::sqlMVP());
    q.reopen({{"Xcategoria", categoria}, {"Xfecha", fecha}});
    QStringList out;
    for (; !q.eof(); q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(q.text("TIPO").left(3), q.text("Codigo"), q.text("Total_Puntos"));
    return out;
}

// The detail band's image that is not the photo: the kind's icon.
QImage iconOf(const report::PlacedBand& band) {
    if (reports::artwork::batter().isNull() || reports::artwork::pitcher().isNull())
        return QImage(1, 1, QImage::Format_RGB32); // never an icon: the comparisons fail
    for (const auto& item : band.items)
        if (const auto* i = std::get_if<report::ImageItem>(&item))
            if (i->image.image() == reports::artwork::batter() ||
                i->image.image() == reports::artwork::pitcher())
                return i->image.image();
    return {};
}

} // namespace

TEST(PlayersOfTheDay, ScoresOfEveryCandidate) {
    // Games of the whole day add up; equal scores go by name; the second Ana Uno is scored apart; a null
    // HP counts 0; the pitching score is rounded; scores of 0 or less, other days and other categories
    // stay out.
    EXPECT_EQ(candidates(1, "2022-05-07"),
              (QStringList{"BAT 101 12", "BAT 102 12", "BAT 104 4", "PIT 201 31", "PIT 202 18"}));
    EXPECT_EQ(candidates(2, "2022-05-07"), (QStringList{"BAT 301 28"}));
    EXPECT_EQ(candidates(1, "2022-05-08"), (QStringList{"PIT 202 4"}));
    EXPECT_TRUE(candidates(1, "2022-05-09").isEmpty());
}

TEST(PlayersOfTheDay, OneBatterAndOnePitcher) {
    const report::Document doc = day(1, QDate(2022, 5, 7));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pageSize.width(), report::mm(279.4)); // landscape
    const QString text = report::documentText(doc);
    for (const char* expected : {"Liga de Prueba\nJugadores MVP del dia 07/05/2022\n", "Categoria: Juvenil"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    const auto players = bandsNamed(doc, "DetailBand1");
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(texts(*players[0]), (QStringList{"BATEADOR (MVP) DEL DIA", "Ana Uno", "(Tigres)",
                                               "3 HITS  1 H4  4 CE  2 CA  ", "12 Puntos"}));
    EXPECT_EQ(texts(*players[1]), (QStringList{"PITCHER (MVP) DEL DIA", "Carlos Pitcher", "(Leones)",
                                               "1 Ganado  7.0 EL  5 HITS  1 CL  8 K 2 BB ", "31 Puntos"}));
    EXPECT_EQ(iconOf(*players[0]), reports::artwork::batter());
    EXPECT_EQ(iconOf(*players[1]), reports::artwork::pitcher());
    EXPECT_EQ(textItem(*players[0], "12 Puntos")->color, QColor(Qt::red));
    const auto* linea = textItem(*players[0], "3 HITS  1 H4  4 CE  2 CA  ");
    EXPECT_EQ(linea->color, QColor(Qt::white));
    // The footer has the "Powered By" line only.
    EXPECT_FALSE(text.contains("Pag.No.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Powered By KELMARO")) << text.toStdString();

    // Another category on the same day.
    const report::Document otra = day(2, QDate(2022, 5, 7));
    const auto mayor = bandsNamed(otra, "DetailBand1");
    ASSERT_EQ(mayor.size(), 1u);
    EXPECT_EQ(texts(*mayor[0]).mid(0, 3), (QStringList{"BATEADOR (MVP) DEL DIA", "Oscar Osos", "(Osos)"}));
}

TEST(PlayersOfTheDay, PitcherAloneOrNobody) {
    const report::Document doc = day(1, QDate(2022, 5, 8));
    const auto players = bandsNamed(doc, "DetailBand1");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(texts(*players[0]), (QStringList{"PITCHER (MVP) DEL DIA", "Dario Relevo", "(Tigres)",
                                               "1 Perdido  2.2 EL  1 K ", "4 Puntos"}));
    EXPECT_TRUE(day(1, QDate(2022, 5, 9)).pages.empty());
}

namespace {
QStringList entries(const report::Document& doc) {
    QStringList out;
    for (const auto* band : bandsNamed(doc, "QRGroup2"))
        out << texts(*band).join('|');
    return out;
}
} // namespace

TEST(PlayersOfTheYear, OneEntryPerKindAndMonth) {
    const report::Document y2021 = TFRepMVPmesXmes::run(mvpLeague().context(), "2021");
    EXPECT_EQ(
        entries(y2021),
        (QStringList{"MARZO|BATEADOR|Ana Uno|3 Puntos ", "ABRIL|BATEADOR|Beto Dos|4 Puntos ",
                     "MAYO|BATEADOR|Ana Uno|5 Puntos ", "JUNIO|BATEADOR|Ana Uno|6 Puntos ",
                     "MARZO|LANZADOR|Carlos Pitcher|3 Puntos ", "ABRIL|LANZADOR|Dario Relevo|6 Puntos ",
                     "MAYO|LANZADOR|Carlos Pitcher|9 Puntos ", "JUNIO|LANZADOR|Dario Relevo|12 Puntos "}));
    // Two columns: the entries that do not fit the first go on in the second.
    const auto bands = bandsNamed(y2021, "QRGroup2");
    const auto second = std::find_if(bands.begin(), bands.end(), [&](const report::PlacedBand* b) {
        return b->box.left() > bands.front()->box.left() + report::mm(80);
    });
    ASSERT_NE(second, bands.end());
    EXPECT_EQ((*second)->box.top(), bands.front()->box.top());
    const QString text = report::documentText(y2021);
    EXPECT_TRUE(
        text.startsWith("Liga de Prueba\nJugadores (FANTASY) Mes por Mes Correspondiente al año 2021\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Powered By")) << "no page footer";
    // Icons by kind.
    EXPECT_EQ(iconOf(*bands.front()), reports::artwork::batter());
    EXPECT_EQ(iconOf(*bands.back()), reports::artwork::pitcher());

    // Every category counts; players are told apart by code (the two Juan Perez, the two pitchers whose
    // printed names are the same 15 characters); July has only a pitcher; June's only player belongs to
    // no member league.
    EXPECT_EQ(
        entries(TFRepMVPmesXmes::run(mvpLeague().context(), "2022")),
        (QStringList{"MAYO|BATEADOR|Oscar Osos|28 Puntos ", "AGOSTO|BATEADOR|Juan Perez|7 Puntos ",
                     "MAYO|LANZADOR|Carlos Pitcher|31 Puntos ", "JULIO|LANZADOR|Carlos Pitcher|15 Puntos ",
                     "AGOSTO|LANZADOR|Maximiliano Her|20 Puntos "}));
    EXPECT_TRUE(TFRepMVPmesXmes::run(mvpLeague().context(), "2020").pages.empty());
}

TEST(PlayersOfTheYear, TheHeaderShowsTheMarkNotTheLeagueLogo) {
    WebFolder web("mvp-year");
    web.write("imagenes/LOGOS_LIGAS/ZZ.png", encodedImage(QSize(37, 23), "PNG"));
    login::LeagueContext league = mvpLeague().context();
    league.settings.webBaseUrl = web.url();
    league.settings.imageTimeoutMs = 3000;
    const report::Document year = TFRepMVPmesXmes::run(league, "2021");
    const auto header = bandsNamed(year, "PageHeaderBand1").at(0);
    std::vector<QSize> pictures;
    for (const auto& item : header->items)
        if (const auto* i = std::get_if<report::ImageItem>(&item))
            pictures.push_back(i->image.size());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_FALSE(pictures[0].isEmpty());
    EXPECT_NE(pictures[0], QSize(37, 23));
    // The players of the day do show the league's logo.
    const report::Document ofTheDay = TFRepMVP::run(league, {1, QDate(2022, 5, 7)});
    const auto dayHeader = bandsNamed(ofTheDay, "PageHeaderBand1").at(0);
    EXPECT_EQ(imageCount(*dayHeader), 1);
    for (const auto& item : dayHeader->items)
        if (const auto* i = std::get_if<report::ImageItem>(&item)) {
            EXPECT_EQ(i->image.size(), QSize(37, 23));
        }
}
