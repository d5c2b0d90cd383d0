/*
 * Checks the standings of one category from a small league of two divisions, with games across two
 * series and two categories. recargarDivisiones loads the category's divisions. Moving
 * QryDivisiones' record then chooses the division that the next recargarStanding shows for a given
 * series.
 */
#include "competition/StandingData.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

using namespace competition;

namespace {
// One standing row as plain values, so a whole table compares with == and a failure prints
// readably through the operator below.
struct Row {
    QString nombre;
    int jg, jp, empate, porc, puntos;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.nombre.toStdString() << " " << r.jg << "-" << r.jp << "-" << r.empate << " " << r.porc
              << " " << r.puntos;
}
// Reads every row from the first to the end, leaving the query at its end.
QVector<Row> rows(db::Query& q) {
    QVector<Row> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.text("Nombre"), q.asInt("JG"), q.asInt("JP"), q.asInt("Empate"), q.asInt("Porc"),
                       q.asInt("Puntos")});
    return out;
}
} // namespace

TEST(Standing, WinsLossesTiesPointsAndOrder) {
    LeagueFixture f("standing");
    f.exec(R"(
INSERT INTO Divisiones VALUES (1,'Norte',1,'01'),(2,'Sur',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Aguilas',1,1),('02','01','Bravos',1,1),('03','01','Cardenales',1,1),('04','01','Delfines',1,1),
 ('05','01','Estrellas',1,2),('06','01','Focas',2,1);
INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (1,'2022-01','02','01',1,5,'01','02','N','S'),
 (2,'2022-01','03','01',2,3,'01','03','N','S'),
 (3,'2022-01','04','01',0,9,'01','04','S','S'),
 (4,'2022-01','01','02',1,2,'02','01','N','S'),
 (5,'2022-01','02','01',4,4,'01','02','N','N'),
 (6,'2022-01','04','03',3,6,'03','04','N','S'),
 (7,'2022-01','04','05',0,1,'05','04','N','N'),
 (8,'2022-02','04','02',9,1,'04','02','N','S'),
 (9,'2022-01','06','04',1,0,'06','04','N','S');
)");
    StandingData data;
    data.recargarDivisiones(f.context(), 1);
    ASSERT_EQ(data.QryDivisiones.recordCount(), 2);
    // With no record moved, the first division, Norte, is the current one.
    EXPECT_EQ(data.divisionActual(), 1);
    data.recargarStanding(f.context(), "2022-01", 1);
    // Percentage is wins over wins plus losses, times 1000, with ties left out; points are three a
    // win and one a tie. For Aguilas that gives 3/(3+1) = 750 and 3*3+1 = 10.
    const QVector<Row> expected{
        {"Aguilas", 3, 1, 1, 750,
         10}, // a forfeit win counts; a tie not counting for standings still gives a point
        {"Bravos", 1, 1, 1, 500, 4}, // equal percentage and wins: by name
        {"Cardenales", 1, 1, 0, 500, 3},
        {"Delfines", 0, 3, 0, 0, 0}, // no win: zeros, after everyone (the forfeit loss counts)
    };
    // Delfines' third loss is game 9, against Focas of the other category, and game 7 is left out
    // of the count.
    EXPECT_EQ(rows(data.QryStanding), expected);
    EXPECT_EQ(data.QryStanding.text("Division"), "Norte");

    // Record 1 is Sur, the second division of the category.
    data.QryDivisiones.setRecNo(1);
    data.recargarStanding(f.context(), "2022-01", 1);
    EXPECT_EQ(rows(data.QryStanding), (QVector<Row>{})); // Estrellas' only win did not count
    data.recargarStanding(f.context(), "2022-02", 1);
    EXPECT_EQ(rows(data.QryStanding), (QVector<Row>{}));
    // Back to Norte for the second series, where game 8 is the only game.
    data.QryDivisiones.setRecNo(0);
    data.recargarStanding(f.context(), "2022-02", 1);
    EXPECT_EQ(rows(data.QryStanding),
              (QVector<Row>{{"Delfines", 1, 0, 0, 1000, 3}, {"Bravos", 0, 1, 0, 0, 0}}));
}
