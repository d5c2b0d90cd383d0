/*
 * Checks the batting and pitching grids that StatsData::calcular builds from a small league loaded
 * once for the whole suite. The tests cover which players get a row, how lines group by player and
 * game type, how a year view sums every series of the year, and how a rate comes out empty when it
 * has nothing to divide by. f is created in SetUpTestSuite and deleted in TearDownTestSuite. Each
 * test calls calcular before it reads bateo or picheo for the same Vista.
 */
#include "stats/StatsData.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

using namespace stats;

namespace {
// Batting and pitching lines that show the grouping and rate rules.
class StatsQueries : public ::testing::Test {
protected:
    // Runs once before any test of the suite, so every test reads this one database through f.
    static void SetUpTestSuite() {
        f = new LeagueFixture("stats");
        // Each player carries one rule. 101 has lines in two series of 2022 and one of 2021, 102
        // has a line under each category, and 103 has two game types. 104 has only walks and a
        // hit-by-pitch, 105 has no at-bats or hits, 106 is on a category-2 team and 107 belongs to
        // league 99. Among the pitchers, 201's innings add to 9, 202 has none and 203 has no
        // decision.
        f->exec(R"(
INSERT INTO Ligas_Liga VALUES ('01','LVN');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres','TIG',1,1),('02','01','Leones','LEO',1,1),('03','01','Toros','TOR',2,3);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana','Uno','01','01','A'),('102','Beto','Cambio','01','01','A'),('103','Caro','Tipos','01','01','A'),
 ('104','Dani','Caminante','02','01','A'),('105','Eli','Cero','02','01','A'),('106','Fito','Otra','03','01','A'),
 ('107','Gil','Sinliga','02','99','A'),
 ('201','Gus','Lanza','01','01','A'),('202','Hugo','Sininnings','02','01','A'),('203','Ivan','Sindecision','02','01','A');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,4,4,1,2,5,1,1,0,1,0,0,0,1,0,0),
 ('101','2022-06-01','2022-02',1,'1',1,4,4,0,1,4,0,0,1,2,0,0,0,0,1,0),
 ('101','2021-06-01','2021-01',1,'1',1,4,4,0,4,4,0,0,0,0,0,0,0,0,0,0),
 ('102','2022-03-01','2022-01',2,'1',1,4,4,0,1,1,0,0,0,0,0,0,0,1,0,0),
 ('102','2022-03-08','2022-01',1,'1',1,3,3,0,1,1,0,0,0,0,0,0,0,1,0,0),
 ('103','2022-03-01','2022-01',1,'1',1,4,4,0,2,2,0,0,0,0,0,0,0,0,0,0),
 ('103','2022-03-02','2022-01',1,'2',1,2,2,0,1,1,0,0,0,0,0,0,0,0,0,0),
 ('104','2022-03-01','2022-01',1,'1',1,3,0,0,0,0,0,0,0,0,0,1,2,0,0,0),
 ('105','2022-03-01','2022-01',1,'1',1,0,0,1,0,0,0,0,0,0,0,0,0,0,1,0),
 ('106','2022-03-01','2022-01',2,'1',1,4,4,0,4,4,0,0,0,0,0,0,0,0,0,0),
 ('107','2022-03-01','2022-01',1,'1',1,4,4,0,4,4,0,0,0,0,0,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,CG,SHO,SV,IP,TBF,TAB,H,R,ER,HR,BB,K,HP,W,L,WP) VALUES
 ('201','2022-03-01','2022-01',1,'1',1,0,0,0,4.666667,20,18,4,2,2,0,2,3,NULL,1,0,0),
 ('201','2022-03-09','2022-01',1,'1',1,0,0,0,4.333333,18,17,3,1,1,0,1,2,1,0,0,0),
 ('202','2022-03-01','2022-01',1,'1',1,0,0,0,0,3,3,3,3,3,0,0,0,0,0,1,0),
 ('203','2022-03-01','2022-01',1,'1',1,0,0,0,3,10,10,0,0,0,0,0,1,0,0,0,0);
)");
    }
    static void TearDownTestSuite() {
        // Runs once after the last test; f is reset so no later code reads a deleted fixture.
        delete f;
        f = nullptr;
    }
    // Rows of a computed grid, keyed by "name/type".
    static QHash<QString, int> rowsByName(db::Query& q) {
        // A repeated key keeps the last row, because QHash::insert replaces the stored value.
        QHash<QString, int> rows;
        for (int r = 0; r < q.recordCount(); ++r)
            rows.insert(q.value(r, "Nombre1").toString() + "/" + q.value(r, "TipoJuego").toString(), r);
        return rows;
    }
    static LeagueFixture* f;
};
LeagueFixture* StatsQueries::f = nullptr;
} // namespace

TEST_F(StatsQueries, BattingRowsAndRates) {
    StatsData data;
    // In the series view only lines of 2022-01 count, so Ana's 2022-02 and 2021 lines are left
    // out.
    data.calcular(f->context(), seleccion("2022", "2022-01", Vista::Serie));
    db::Query& q = data.bateo(Vista::Serie);
    const auto rows = rowsByName(q);
    // Fito plays for a category-2 team; Gil's member league has no row: neither is listed.
    EXPECT_EQ(rows.keys().size(), 6);
    EXPECT_FALSE(rows.contains("Otra, Fito/1"));
    EXPECT_FALSE(rows.contains("Sinliga, Gil/1"));

    // A player who changed team: every line of the series under his current team's category.
    const int beto = rows.value("Cambio, Beto/1", -1);
    ASSERT_GE(beto, 0);
    // Beto's lines of categories 2 and 1 add into one row: AB 4 + 3 = 7, hits 1 + 1 = 2, and AVG
    // 2/7 = 0.2857, shown as 286.
    EXPECT_EQ(q.value(beto, "AB").toInt(), 7);
    EXPECT_EQ(q.value(beto, "HITS").toInt(), 2);
    EXPECT_EQ(q.value(beto, "AVG").toInt(), 286);

    // Two game types: two rows.
    EXPECT_TRUE(rows.contains("Tipos, Caro/1"));
    EXPECT_TRUE(rows.contains("Tipos, Caro/2"));

    struct RateCase {
        const char* row;
        const char* avg;
        const char* obp;
        const char* slg;
    };
    // For Ana, 2 hits in 4 at-bats give 500, with no walks OBP is 2/4 = 500, and 5 total bases
    // give SLG 5/4 = 1250. For Dani, 2 walks and 1 hit-by-pitch over 0 at-bats put him on base 3
    // times in 3.
    const RateCase rates[] = {
        {"Uno, Ana/1", "500", "500", "1250"},
        {"Caminante, Dani/1", "", "1000", ""}, // walks only: no at-bats, but an on-base divisor
        {"Cero, Eli/1", "", "", ""},           // nothing at all: every rate empty
    };
    for (const RateCase& c : rates) {
        const int r = rows.value(c.row, -1);
        ASSERT_GE(r, 0) << c.row;
        EXPECT_EQ(db::Query::displayText(q.value(r, "AVG")), c.avg) << c.row;
        EXPECT_EQ(db::Query::displayText(q.value(r, "OBP")), c.obp) << c.row;
        EXPECT_EQ(db::Query::displayText(q.value(r, "SLG")), c.slg) << c.row;
    }
    const int ana = rows.value("Uno, Ana/1");
    // This matches 2 hits less 1 double and 1 triple.
    EXPECT_EQ(q.value(ana, "H1").toInt(), 0);
    EXPECT_EQ(q.value(ana, "VB").toInt(), 4); // plate appearances
}

TEST_F(StatsQueries, ByYearTotalsEverySeriesOfTheYear) {
    StatsData data;
    struct Case {
        Vista vista;
        const char* year;
        const char* serie;
        int hits;
        int avg;
    };
    // Ana has 2 hits in 4 at-bats in 2022-01 (500) and 1 in 4 in 2022-02 (250), which make 3 in 8
    // for 2022 (375). She has 4 in 4 in 2021 (1000), so the year view uses only the year and
    // ignores the series argument.
    const Case cases[] = {{Vista::Serie, "2022", "2022-01", 2, 500},
                          {Vista::Serie, "2022", "2022-02", 1, 250},
                          {Vista::Ano, "2022", "2022-01", 3, 375},
                          {Vista::Ano, "2021", "2022-01", 4, 1000}};
    for (const Case& c : cases) {
        // The same StatsData is recomputed for each case; locate moves the current record that
        // asInt then reads.
        data.calcular(f->context(), seleccion(c.year, c.serie, c.vista));
        db::Query& q = data.bateo(c.vista);
        ASSERT_TRUE(q.locate("Codigo", "101")) << c.year << " " << c.serie;
        EXPECT_EQ(q.asInt("HITS"), c.hits) << c.year << " " << c.serie;
        EXPECT_EQ(q.asInt("AVG"), c.avg) << c.year << " " << c.serie;
    }
}

TEST_F(StatsQueries, PitchingEraInningsAndDecisions) {
    StatsData data;
    // Pitcher 201 has 4.666667 + 4.333333 = 9 innings and 3 earned runs, so ERA is 3 × innings per
    // game / 9: 7 gives 2.33 and 9 gives 3.
    for (const auto& [innings, era] : {std::pair{7, "2.33"}, std::pair{9, "3"}}) {
        // league is a copy, so the innings set here reach only this calcular call.
        login::LeagueContext league = f->context();
        league.innings = innings;
        data.calcular(league, seleccion("2022", "2022-01", Vista::Serie));
        db::Query& q = data.picheo(Vista::Serie);
        // 202 pitched 0 innings, so only 201 and 203 remain.
        ASSERT_EQ(q.recordCount(), 2) << "the pitcher without innings is absent";
        EXPECT_FALSE(q.locate("Codigo", "202"));
        ASSERT_TRUE(q.locate("Codigo", "201"));
        EXPECT_EQ(q.text("ERA"), era) << innings;
        EXPECT_EQ(q.text("HP1"), "1"); // a NULL line does not blank the sum
        EXPECT_EQ(q.text("PCT"), "1000");
        EXPECT_EQ(q.recNo(), 0); // most wins first
        ASSERT_TRUE(q.locate("Codigo", "203"));
        EXPECT_EQ(q.text("PCT"), ""); // no decisions
        // 203 allowed 0 hits in 10 at-bats.
        EXPECT_EQ(q.text("OPPAVG"), "0");
    }
}
