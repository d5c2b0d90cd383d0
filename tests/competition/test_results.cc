#include "competition/RepBoxScores.h"
#include "competition/RepHojaAnotacion.h"
#include "competition/ResultsData.h"
#include "reports/ReportTable.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

namespace {

// Teams 01 Tigres and 02 Leones of category 1, 03 Osos of category 2.
//   game 1 (2022-01): Tigres 2 at Leones 7 in 12 innings; a pinch runner, a batter with only walks, the
//                     pitchers of record (loser, winner, save) and one without a decision
//   game 2 (2022-01): a 3-3 tie, stored with the home club as winner and not counting for the standings
//   game 3 (2022-01): a forfeit; game 4: a winner code that matches no team; game 5: category 2
//   game 6 (2022-02): 80 visitor batters, so the box score runs onto a second page
//   game 1 (2022-02): the same number as the first game of 2022-01; Ivan Nueve bats only in it
struct ResultsLeague : LeagueFixture {
    ResultsLeague() : LeagueFixture("results") {
        exec(R"(
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1),('03','01','Osos',2,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo) VALUES
 ('101','Ana','Uno','01'),('102','Beto','Dos','01'),('103','Ciro','Tres','01'),('104','Dario','Cuatro','01'),
 ('201','Eva','Cinco','02'),('202','Fede','Seis','02'),('203','Gil','Siete','02'),('204','Hugo','Ocho','02'),
 ('205','Ivan','Nueve','02');
INSERT INTO Resultados (NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding,Nota) VALUES
 (1,'2022-03-01 18:00','2022-01','01','02',2,7,'02','01','N','S','Juego de 12 entradas'),
 (2,'2022-03-02 18:00','2022-01','01','02',3,3,'02','01','N','N',NULL),
 (3,'2022-03-03 18:00','2022-01','02','01',0,9,'01','02','S','S','Leones no se presento'),
 (4,'2022-03-04 18:00','2022-01','01','02',1,0,'','02','N','S',NULL),
 (5,'2022-03-05 18:00','2022-01','03','03',1,0,'03','03','N','S',NULL),
 (6,'2022-04-01 18:00','2022-02','01','02',11,4,'01','02','N','S',NULL),
 (1,'2022-04-08 18:00','2022-02','01','02',0,1,'02','01','N','S',NULL);
INSERT INTO Numeritos (Temporada,JuegoNumero,Fecha,Cod_Equipo,Cod_Jug,CodVisHom,Orden,VB,H1,H2,H3,H4,CA,CE,BB,DB,SF,SO,BR,BE,IL,C,H,CL,BBP,K,JG,JP,JS) VALUES
 ('2022-01',1,'2022-03-01 18:00','01','101','1',1.0, 5,1,0,0,1,1,2,0,0,0,1,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','01','102','1',2.0, 2,0,0,0,0,0,0,2,0,0,0,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','01','103','1',2.1, 0,0,0,0,0,1,0,0,0,0,0,1, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','01','104','1',10.0,0,0,0,0,0,0,0,0,0,0,0,0, 50,11.333333,7,9,6,2,5,0,1,0),
 ('2022-01',1,'2022-03-01 18:00','02','201','2',1.0, 4,0,1,0,0,1,1,0,0,0,2,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','02','202','2',10.0,0,0,0,0,0,0,0,0,0,0,0,0, 30,7,2,5,2,1,6,1,0,0),
 ('2022-01',1,'2022-03-01 18:00','02','204','2',10.1,0,0,0,0,0,0,0,0,0,0,0,0, 12,6.666667,0,1,0,0,2,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','02','203','2',10.2,0,0,0,0,0,0,0,0,0,0,0,0, 4,1,0,0,0,0,1,0,0,1),
 ('2022-01',2,'2022-03-02 18:00','01','101','1',1.0, 4,2,0,0,0,3,3,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',2,'2022-03-02 18:00','02','201','2',1.0, 4,1,0,0,0,3,2,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-02',1,'2022-04-08 18:00','02','205','2',1.0, 4,1,0,0,0,1,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0);
INSERT INTO KELMARO_Jugadas (NUM_JUEGO_WEB,INNING,Cod_Equipo,CA) VALUES
 (1,1,'01',1),(1,1,'02',0),(1,2,'01',0),(1,2,'02',0),(1,3,'01',0),(1,3,'02',1),(1,4,'01',0),(1,4,'02',0),
 (1,5,'01',0),(1,5,'02',0),(1,6,'01',0),(1,6,'02',0),(1,7,'01',0),(1,7,'02',0),(1,8,'01',0),(1,8,'02',0),
 (1,9,'01',0),(1,9,'02',0),(1,10,'01',0),(1,10,'02',0),(1,11,'01',1),(1,11,'02',0),(1,11,'02',1),
 (1,12,'01',0),(1,12,'02',3),(1,12,'02',2),
 (2,1,'01',3),(2,1,'02',0),(2,2,'02',3);
INSERT INTO KELMARO_Juegos (NUM_JUEGO_WEB,FECHA,COD_VIS,COD_HOM,ARBITRO1,PitcherGanador,PitcherPerdedor,JuegoSalvado) VALUES
 (1,'2022-03-01','01','02','Pedro Arbitro','202','104','203'),
 (2,'2022-03-02','01','02','Luis Arbitro',NULL,NULL,NULL);
INSERT INTO KELMARO_HOJA_ANOTACION (NUM_JUEGO_WEB,Secuencia,NOMBRE_EQUIPO,CODIGO_EQUIPO,ORDEN_BAT,NOMBRE_JUGADOR,POSICION,INNING_ENTRA,INNING_01,INNING_02,INNING_03) VALUES
 (1,1,'Tigres','01',1,'Ana Uno','SS',1,'6-3 (2)','H1-7',''),
 (1,2,'Leones','02',1,'Eva Cinco','CF',1,'K (1)','HR',NULL),
 (1,3,'Tigres','01',2,'Beto Dos','2B',1,'BB','F8 (3)',NULL),
 (2,4,'Tigres','01',1,'Ana Uno','SS',1,'H2-8',NULL,NULL);
)");
        QStringList many;
        for (int i = 1; i <= 80; ++i)
            many << QStringLiteral(
                        "('2022-02',6,'2022-04-01 18:00','01','101','1',%1,1,0,0,0,0,0,0,0,0,0,0,0,"
                        "0,0,0,0,0,0,0,0,0,0)")
                        .arg(i / 10.0 + 1);
        many << "('2022-02',6,'2022-04-01 "
                "18:00','02','201','2',1,4,1,0,0,0,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0)";
        exec("INSERT INTO Numeritos "
             "(Temporada,JuegoNumero,Fecha,Cod_Equipo,Cod_Jug,CodVisHom,Orden,VB,H1,H2,H3,"
             "H4,CA,CE,BB,DB,SF,SO,BR,BE,IL,C,H,CL,BBP,K,JG,JP,JS) VALUES " +
             many.join(',') + ";");
    }
};

ResultsLeague& resultsLeague() {
    static ResultsLeague* l = new ResultsLeague;
    return *l;
}

report::Document boxScore(int numJuego, const QString& serie,
                          config::InningsDisplay innings = config::InningsDisplay::Thirds) {
    login::LeagueContext league = resultsLeague().context();
    league.settings.innings = innings;
    return TFRepBOXSCORES::run(league, {serie, numJuego});
}

// Detail line of a player: the texts after the name.
QStringList lineOf(const report::Document& doc, const QString& name) {
    for (const auto* band : bandsNamed(doc, "DetailBand1")) {
        const QStringList t = texts(*band);
        if (!t.isEmpty() && t[0] == name)
            return t.mid(1);
    }
    return {"(no line)"};
}

// The two total runs of the line score (its only texts in 10-point upright bold) and their colours.
struct Totals {
    QString vis;
    QColor visColor;
    QString hom;
    QColor homColor;
    bool operator==(const Totals&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Totals& t) {
    return os << t.vis.toStdString() << " " << t.visColor.name().toStdString() << " / " << t.hom.toStdString()
              << " " << t.homColor.name().toStdString();
}
Totals totalsOf(const report::PlacedBand& header) {
    std::vector<const report::TextItem*> totals;
    for (const auto* t : textItems(header))
        if (t->font.bold && !t->font.italic && t->font.pointSize == 10)
            totals.push_back(t);
    if (totals.size() != 2)
        return {};
    return {totals[0]->text, totals[0]->color, totals[1]->text, totals[1]->color};
}

} // namespace

TEST(Results, ListOfTheSeriesAndCategory) {
    competition::ResultsData data;
    data.recargar(resultsLeague().context(), "2022-01", 1);
    QStringList rows;
    for (auto& q = data.QryResultados; !q.eof(); q.next())
        rows << QStringList{q.text("NumJuego"), q.text("Ganador"), q.text("Resultado"), q.text("Perdedor"),
                            q.text("FortFiet")}
                    .join('|');
    // Newest first; the game whose winner is no team and the other category's game are not listed.
    EXPECT_EQ(rows, (QStringList{"3|Tigres|9-0|Leones|*", "2|Empate|3-3|Tigres|", "1|Leones|7-2|Tigres|"}));
    data.QryResultados.first();
    EXPECT_EQ(data.numJuego(), 3);
    EXPECT_EQ(data.nota(), "Leones no se presento");
    EXPECT_EQ(data.fecha(), QDateTime(QDate(2022, 3, 3), QTime(18, 0)));
}

TEST(BoxScore, LineScoreTotalsAndTheirColours) {
    const report::Document doc = boxScore(1, "2022-01");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto headers = bandsNamed(doc, "PageHeaderBand1");
    ASSERT_EQ(headers.size(), 1u);
    const QStringList header = texts(*headers[0]);
    EXPECT_TRUE(
        header.contains("Boxscore del Juego ID.1 Serie 2022-01 celebrado en fecha el 2022-03-01 18:00:00"))
        << header.join('|').toStdString();
    // Innings 1 to 10 only; the totals count the 11th and the 12th.
    const QString joined = header.join('|');
    EXPECT_TRUE(
        joined.contains("1|2|3|4|5|6|7|8|9|10|Tigres|1|0|0|0|0|0|0|0|0|0|2|Leones|0|0|1|0|0|0|0|0|0|0|7"))
        << joined.toStdString();
    EXPECT_EQ(totalsOf(*headers[0]), (Totals{"2", Qt::red, "7", Qt::black})); // the visitor lost

    const report::Document tie = boxScore(2, "2022-01");
    ASSERT_EQ(tie.pages.size(), 1u);
    EXPECT_EQ(totalsOf(*bandsNamed(tie, "PageHeaderBand1")[0]), (Totals{"3", Qt::red, "3", Qt::black}));
}

TEST(BoxScore, BattersPitchersAndTotals) {
    const report::Document doc = boxScore(1, "2022-01");
    // VB HIT H1 H2 H3 H4 CA CE BB SO BR AVE
    EXPECT_EQ(lineOf(doc, "Ana Uno"),
              (QStringList{"5", "2", "1", "0", "0", "1", "1", "2", "0", "1", "0", "400"}));
    EXPECT_EQ(lineOf(doc, "Beto Dos"), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "2", "0", "0"}))
        << "only walks: no at-bats and no average";
    EXPECT_EQ(lineOf(doc, "Ciro Tres"), (QStringList{"0", "0", "0", "0", "0", "0", "1", "0", "0", "0", "1"}))
        << "a pinch runner who scored is a batter";
    // EL C H CL BB K and the ERA in the series; the columns from CA to BR stay hidden. Innings as
    // scorers write them (11 1/3 is 11.1, 6 2/3 is 6.2), the ERA from the stored innings.
    EXPECT_EQ(lineOf(doc, "Dario Cuatro P(0-1)"), (QStringList{"11.1", "7", "9", "6", "2", "5", "4.76"}));
    EXPECT_EQ(lineOf(doc, "Fede Seis G(1-0)"), (QStringList{"7.0", "2", "5", "2", "1", "6", "2.57"}));
    EXPECT_EQ(lineOf(doc, "Gil Siete JS(1)"), (QStringList{"1.0", "0", "0", "0", "0", "1", "0"}));
    EXPECT_EQ(lineOf(doc, "Hugo Ocho"), (QStringList{"6.2", "0", "1", "0", "0", "2", "0"}));

    for (const auto* band : bandsNamed(doc, "DetailBand1")) {
        const auto* name = textItems(*band)[0];
        const bool decision = name->text.contains("G(") || name->text.contains("P(");
        EXPECT_EQ(name->color, decision ? QColor(Qt::red) : QColor(Qt::black)) << name->text.toStdString();
        EXPECT_EQ(name->font.bold, decision) << name->text.toStdString();
        EXPECT_EQ(name->font.italic, !decision) << name->text.toStdString();
    }
    // Totals: batting with every sum and the pitcher icon; pitching without BB, SO, BR and the icon, its
    // CA and CE sums being the pitchers' wins and losses in the series.
    const auto totals = bandsNamed(doc, "QRBand1");
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_EQ(texts(*totals[0]),
              (QStringList{"Totales ", "5", "2", "1", "0", "0", "1", "2", "2", "2", "1", "1"}));
    EXPECT_EQ(imageCount(*totals[0]), 1);
    EXPECT_EQ(texts(*totals[1]), (QStringList{"Totales ", "11.1", "7", "9", "6", "2", "5", "0", "1"}));
    EXPECT_EQ(imageCount(*totals[1]), 0);
    EXPECT_EQ(texts(*totals[3]), (QStringList{"Totales ", "14.2", "2", "6", "2", "1", "9", "1", "0"}));
}

// The setting brings back the stored innings, two decimals at most and rounded to what their narrow box
// holds; batters' columns never change.
TEST(BoxScore, DecimalInningsWhenTheSettingAsks) {
    const report::Document doc = boxScore(1, "2022-01", config::InningsDisplay::Decimal);
    EXPECT_EQ(lineOf(doc, "Dario Cuatro P(0-1)"), (QStringList{"11.3", "7", "9", "6", "2", "5", "4.76"}));
    EXPECT_EQ(lineOf(doc, "Hugo Ocho"), (QStringList{"6.67", "0", "1", "0", "0", "2", "0"}));
    EXPECT_EQ(lineOf(doc, "Ana Uno"),
              (QStringList{"5", "2", "1", "0", "0", "1", "1", "2", "0", "1", "0", "400"}));
    const auto totals = bandsNamed(doc, "QRBand1");
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_EQ(texts(*totals[3]).value(1), "14.7");
}

TEST(BoxScore, SecondPageReprintsTheHeadersOfTheRightClub) {
    const report::Document doc = boxScore(6, "2022-02");
    ASSERT_EQ(doc.pages.size(), 2u);
    // Page 2 goes on with the visitor's batters: its header is reprinted with the visitor's runs (11),
    // and the home club's header follows with its own (4).
    const auto page2 = bandsNamed(doc, "GroupVis_Hom", 1);
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_TRUE(texts(*page2[0]).contains("Tigres"));
    EXPECT_TRUE(texts(*page2[0]).contains("11"));
    EXPECT_FALSE(texts(*page2[0]).contains("4"));
    EXPECT_TRUE(texts(*page2[1]).contains("Leones"));
    EXPECT_TRUE(texts(*page2[1]).contains("4"));
    EXPECT_FALSE(texts(*page2[1]).contains("11"));
    EXPECT_FALSE(bandsNamed(doc, "Group_BateoPicheo", 1).empty());
    EXPECT_EQ(bandsNamed(doc, "PageHeaderBand1").size(), 2u);
}

TEST(BoxScore, GameWithoutLinesGivesNoPagesAndAMissingGameIsAnError) {
    EXPECT_TRUE(boxScore(3, "2022-01").pages.empty());
    for (const auto& [game, serie] : {std::pair{7, "2022-01"}, std::pair{2, "2022-09"}}) {
        try {
            boxScore(game, serie);
            ADD_FAILURE() << game << " " << serie;
        } catch (const reports::SelectionError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("El juego %1 no existe en la serie %2.").arg(game).arg(serie));
        }
    }
}

// Game numbers repeat from one series to the next: a box score lists the batters of its own series.
TEST(BoxScore, SameGameNumberInAnotherSeriesIsNotMixedIn) {
    EXPECT_EQ(lineOf(boxScore(1, "2022-01"), "Ivan Nueve"), QStringList{"(no line)"});
    EXPECT_EQ(lineOf(boxScore(1, "2022-02"), "Ivan Nueve").mid(0, 2), (QStringList{"4", "1"}));
    EXPECT_EQ(lineOf(boxScore(1, "2022-02"), "Ana Uno"), QStringList{"(no line)"});
}

namespace {
report::Document scoreSheet(int numJuego) {
    return TFrRepHoja_ANOTACION::run(resultsLeague().context(), {"2022-01", numJuego});
}

// The text item and whether an out box sits in the inning cell whose notation is text.
struct Cell {
    QColor color;
    QString out; // the out number printed in the cell's box; empty: no box
};
Cell cellOf(const report::PlacedBand& band, const QString& notation) {
    const auto* t = textItem(band, notation);
    if (!t)
        return {Qt::transparent, "(none)"};
    Cell cell{t->color, {}};
    const double left = t->box.left() - report::mm(1), right = t->box.right() + report::mm(1);
    bool box = false;
    for (const auto& item : band.items)
        if (const auto* r = std::get_if<report::RectItem>(&item);
            r && r->box.left() >= left && r->box.right() <= right)
            box = true;
    for (const auto* o : textItems(band))
        if (o != t && o->box.left() >= left && o->box.right() <= right && o->box.top() > t->box.top())
            cell.out = o->text;
    EXPECT_EQ(box, !cell.out.isEmpty()) << notation.toStdString();
    return cell;
}
} // namespace

TEST(ScoreSheet, NotationColoursOutBoxesPagesAndPitchers) {
    const report::Document doc = scoreSheet(1);
    // Lines in sequence: Tigres, Leones, Tigres again, each change on a page of its own.
    ASSERT_EQ(doc.pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const auto header = bandsNamed(doc, "PageHeaderBand1", p);
        ASSERT_EQ(header.size(), 1u);
        const QStringList t = texts(*header[0]);
        EXPECT_TRUE(t.contains("HOJA DE ANOTACION"));
        EXPECT_TRUE(t.contains("Tigres 2 |  Leones 7")) << t.join('|').toStdString();
        EXPECT_TRUE(t.contains("Juego de Fecha: 01/03/2022")) << t.join('|').toStdString();
        EXPECT_TRUE(t.contains("Pedro Arbitro"));
        EXPECT_TRUE(t.contains(p == 1 ? "Leones" : "Tigres"));
        EXPECT_EQ(bandsNamed(doc, "QRGroup2", p).size(), 1u);
    }
    const auto lines = bandsNamed(doc, "DetailBand1");
    ASSERT_EQ(lines.size(), 3u);
    const Cell out = cellOf(*lines[0], "6-3 (2)");
    EXPECT_EQ(out.color, QColor(0, 0, 128));
    EXPECT_EQ(out.out, "2");
    const Cell hit = cellOf(*lines[0], "H1-7");
    EXPECT_EQ(hit.color, QColor(Qt::red));
    EXPECT_EQ(hit.out, "");
    EXPECT_EQ(cellOf(*lines[2], "BB").out, "");
    EXPECT_EQ(cellOf(*lines[2], "F8 (3)").out, "3");
    // Every inning cell has its picture, written or not; only the two written cells have text.
    EXPECT_EQ(imageCount(*lines[0]), 10);
    QStringList written = texts(*lines[0]);
    written.sort();
    EXPECT_EQ(written, (QStringList{"1", "1", "2", "6-3 (2)", "Ana Uno", "H1-7", "SS"}));

    const auto summary = bandsNamed(doc, "QRBand1");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(texts(*summary[0]), (QStringList{"Pitcher Ganador:", "Fede Seis", "Pitcher Perdedor:",
                                               "Dario Cuatro", "Juego Salvado:", "Gil Siete"}));

    const report::Document none = scoreSheet(2);
    ASSERT_EQ(none.pages.size(), 1u);
    EXPECT_EQ(texts(*bandsNamed(none, "QRBand1")[0]),
              (QStringList{"Pitcher Ganador:", "Pitcher Perdedor:", "Juego Salvado:"}));
    EXPECT_TRUE(scoreSheet(3).pages.empty());
}
