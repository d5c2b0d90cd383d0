// What the scoring application uploads while the program runs shows at the next reload, on the very
// connection the program opened for the league.
#include "competition/ResultsData.h"
#include "competition/StandingData.h"
#include "login/DataModulo.h"
#include "login/Session.h"
#include "stats/StatsData.h"
#include "support/CentralFixture.h"
#include "support/ScopedUi.h"

#include <gtest/gtest.h>

// Rows inserted straight into the league database between two reloads must appear at the second
// reload. The same data objects are used, with the same league context, and no new session is
// opened.
TEST(FreshReads, ResultsStandingsAndStatisticsShowRowsUploadedMeanwhile) {
    CentralFixture fixture;
    // The seed is one category, series '2022-01', and teams 01 and 02 in one division. It adds one
    // player on team 01, game 1 won by 02 (3 to 1), and one batting line of 1 hit in 4 at-bats.
    fixture.league->exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1);
INSERT INTO Divisiones VALUES (1,'Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1),('02','01','Leones',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES ('101','Ana','Uno','01','01','A');
INSERT INTO Resultados (NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (1,'2022-03-01 18:00','2022-01','01','02',1,3,'02','01','N','S');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,4,4,0,1,1,0,0,0,0,0,0,0,0,0,0);
)");
    ScopedUi scripted;
    OpenSession open(fixture.settings());
    login::Session& session = open.session;
    // All reloads use this one copy of the session's context, so the second reload uses the
    // connection the program opened.
    const login::LeagueContext league = *session.context();

    competition::ResultsData results;
    competition::StandingData standing;
    stats::StatsData statistics;
    league::Seleccion s;
    s.categoria = 1;
    s.serie = "2022-01";
    // Divisions are reloaded before standings. Each call queries again with the same series and
    // category.
    const auto reload = [&] {
        results.recargar(league, s.serie, s.categoria);
        standing.recargarDivisiones(league, s.categoria);
        standing.recargarStanding(league, s.serie, s.categoria);
        statistics.calcular(league, s);
    };
    reload();
    EXPECT_EQ(results.QryResultados.recordCount(), 1);
    // After game 1, Leones (02) leads with the only win.
    EXPECT_EQ(standing.QryStanding.text("Nombre"), "Leones");
    // J is 1, from the single batting history row with G=1.
    EXPECT_EQ(statistics.QryEst_SerieBATEO.text("J"), "1");

    // Another program uploads a game.
    fixture.league->exec(R"(
INSERT INTO Resultados (NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (2,'2022-03-02 18:00','2022-01','02','01',0,5,'01','02','N','S'),
 (3,'2022-03-03 18:00','2022-01','02','01',0,5,'01','02','N','S');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-02','2022-01',1,'1',1,4,4,0,2,2,0,0,0,0,0,0,0,0,0,0);
)");
    reload();
    // The count is 1 seeded game plus 2 uploaded games, 3 in all.
    EXPECT_EQ(results.QryResultados.recordCount(), 3);
    EXPECT_EQ(standing.QryStanding.text("Nombre"), "Tigres"); // two wins now
    // Games 2 and 3 are both won by 01, so Tigres has JG 2 against Leones' 1.
    EXPECT_EQ(standing.QryStanding.text("JG"), "2");
    EXPECT_EQ(statistics.QryEst_SerieBATEO.text("J"), "2");
    // HITS sums player 101's rows: 1 + 2 = 3, over J = 2 games.
    EXPECT_EQ(statistics.QryEst_SerieBATEO.text("HITS"), "3");
}
