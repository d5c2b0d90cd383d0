// The data of the "Estructura" and "Jugadores" pages on a small league: ages, the players listed, the
// search, the record and the day-by-day lines.
#include "league/Edad.h"
#include "league/EstructuraData.h"
#include "league/JugadoresData.h"
#include "league/Lookup.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

namespace {

// Category 1 Juvenil: 01 Tigres, 02 Leones (with ñ). Category 3 Mayor: 03 Osos.
//   Tigres: Ana Uno (born 2010-05-20), Beto Dos (no date), Ciro Tres (inactive), Dora Cuatro (her league
//   XX is not a member league), Eva Peña (born on 29 February).
struct StructureLeague : LeagueFixture {
    StructureLeague() : LeagueFixture("estructura") {
        exec(R"(
INSERT INTO Ligas_Liga VALUES ('01','ABC');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',13,15,'01'),(3,'Mayor',19,40,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres','TIG',1,1),('02','01','Leones de Peñuelas','LEO',1,1),('03','01','Osos','OSO',3,2);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Fecha_Nac,Cod_Equipo,CodigoLiga,Status,Posicion,Batea,Tira,Num_Unif) VALUES
 ('101','Ana','Uno','2010-05-20','01','01','A','SS','D','I','7'),
 ('102','Beto','Dos',NULL,'01','01','A','C','A','D',NULL),
 ('103','Ciro','Tres','2009-01-01','01','01','I','P','D','D','9'),
 ('104','Dora','Cuatro','2009-01-01','01','XX','A','P','D','D','10'),
 ('105','Eva','Peña','2008-02-29','01','01','A','CF','I','I','21'),
 ('201','Fede','Cinco','2011-07-07','02','01','A','1B','X','D','1');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2024-05-09 23:59:59','2024-01',1,'1',1,5,4,1,2,5,0,0,1,3,0,0,1,1,0,0),
 ('101','2024-05-10 00:00:00','2024-01',1,'1',1,4,3,0,1,2,1,0,0,0,1,0,0,0,1,0),
 ('101','2024-05-19 21:30:00','2024-01',1,'1',1,2,0,0,0,0,0,0,0,0,0,0,2,0,0,0),
 ('101','2024-05-20 00:00:00','2024-01',1,'1',1,4,4,0,0,0,0,0,0,0,0,0,0,2,0,0),
 ('201','2024-05-12 18:00:00','2024-01',1,'1',1,4,4,1,1,1,0,0,0,0,0,0,0,0,0,0);
)");
    }
};

StructureLeague& structureLeague() {
    static StructureLeague* l = new StructureLeague;
    return *l;
}

QStringList column(const db::Query& q, const QString& field) {
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r)
        values << db::Query::displayText(q.value(r, field));
    return values;
}

} // namespace

TEST(Edad, CompletedYears) {
    struct Case {
        QDate born, on;
        std::optional<int> years;
    };
    const Case cases[] = {
        {{2010, 5, 20}, {2024, 5, 19}, 13},          {{2010, 5, 20}, {2024, 5, 20}, 14},
        {{2010, 5, 20}, {2024, 12, 31}, 14},         {{2010, 12, 31}, {2025, 1, 1}, 14},
        {{2008, 2, 29}, {2023, 2, 28}, 14}, // a common year: not before 1 March
        {{2008, 2, 29}, {2023, 3, 1}, 15},           {{2008, 2, 29}, {2024, 2, 28}, 15},
        {{2008, 2, 29}, {2024, 2, 29}, 16},          {{2024, 5, 20}, {2024, 5, 20}, 0},
        {{}, {2024, 5, 20}, std::nullopt},           // no date of birth
        {{2025, 1, 1}, {2024, 5, 20}, std::nullopt}, // born after the day
    };
    for (const Case& c : cases)
        EXPECT_EQ(league::edad(c.born, c.on), c.years) << c.born.toString(Qt::ISODate).toStdString() << " on "
                                                       << c.on.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(league::textoEdad(13), "13 Años");
    EXPECT_EQ(league::textoEdad(std::nullopt), "");
}

TEST(EstructuraData, CategoriesTeamsAndActivePlayersWithAges) {
    const login::LeagueContext league = structureLeague().context();
    league::EstructuraData data;
    data.hoy = QDate(2024, 5, 19);
    const QVector<league::Categoria> categorias = league::Lookup(league).categorias();
    ASSERT_EQ(categorias.size(), 2);
    EXPECT_EQ(categorias[0].codigo, 1);
    EXPECT_EQ(league::textoCategoria(categorias[0]), "01 Juvenil");
    EXPECT_EQ(league::textoCategoria(categorias[1]), "03 Mayor");

    data.cargarEquipos(league, 1);
    EXPECT_EQ(column(data.QryEquiposLiga, "Nombre"), (QStringList{"Leones de Peñuelas", "Tigres"}));
    EXPECT_EQ(data.QryEquiposLiga.text("Rango_Edad"), "13 a 15");
    EXPECT_EQ(data.equipoActual(), "02");

    // Active players of a member league, by surname; no date of birth, no age.
    data.cargarJugadores(league, "01");
    EXPECT_EQ(column(data.QryJugadoresEquipo, "Nombre_Jugador"),
              (QStringList{"Dos, Beto", "Peña, Eva", "Uno, Ana"}));
    EXPECT_EQ(column(data.QryJugadoresEquipo, "ANOS"), (QStringList{"", "16", "13"}));
    EXPECT_EQ(column(data.QryJugadoresEquipo, "Num_Unif"), (QStringList{"", "21", "7"}));
    EXPECT_EQ(data.codigoJugador(2), "101");
    EXPECT_EQ(data.codigoJugador(3), "");

    data.hoy = QDate(2024, 5, 20);
    data.cargarJugadores(league, "01");
    EXPECT_EQ(column(data.QryJugadoresEquipo, "ANOS"), (QStringList{"", "16", "14"}));

    data.cargarEquipos(league, 2); // no teams
    EXPECT_EQ(data.equipoActual(), "");
}

TEST(JugadoresData, SearchFindsNameCodeAndTeamWithoutCaseOrAccents) {
    const login::LeagueContext league = structureLeague().context();
    league::JugadoresData data;
    data.cargarTodos(league);
    // Every player, active or not, any league, by surname.
    EXPECT_EQ(column(data.QryJugadoresTODOS, "Nombre"),
              (QStringList{"Fede Cinco", "Dora Cuatro", "Beto Dos", "Eva Peña", "Ciro Tres", "Ana Uno"}));
    const auto names = [&](const QString& text) {
        QStringList found;
        for (int row : data.buscar(text))
            found << data.QryJugadoresTODOS.value(row, "Nombre").toString();
        return found;
    };
    EXPECT_EQ(names("UN"), QStringList{"Ana Uno"});          // part of a surname
    EXPECT_EQ(names("pena"), QStringList{"Eva Peña"});       // without the accent
    EXPECT_EQ(names("103"), QStringList{"Ciro Tres"});       // a code
    EXPECT_EQ(names("peñuelas"), QStringList{"Fede Cinco"}); // a team name
    EXPECT_EQ(names("tigres").size(), 5);                    // the whole team
    EXPECT_EQ(names("").size(), 6);                          // nothing typed: everyone
    EXPECT_TRUE(names("zz").isEmpty());
    EXPECT_EQ(column(data.QryJugadoresTODOS, "Batea").mid(0, 4),
              (QStringList{"", "Derecha", "Ambas Manos", "Izquierda"})); // an unknown code shows empty
}

TEST(JugadoresData, RecordWithAge) {
    const login::LeagueContext league = structureLeague().context();
    league::JugadoresData data;
    data.hoy = QDate(2024, 5, 19);
    data.abrirJugador(league, "101");
    const db::Query& q = data.QryJugador;
    EXPECT_EQ(q.text("Nombre"), "Ana, Uno");
    EXPECT_EQ(q.text("NombreEquipo"), "Tigres");
    EXPECT_EQ(q.text("Categoria"), "Juvenil");
    EXPECT_EQ(q.text("Estatus"), "Activo");
    EXPECT_EQ(q.text("Batea"), "Derecha");
    EXPECT_EQ(q.text("Tira"), "Izquierda");
    EXPECT_EQ(q.text("Posicion"), "SS");
    EXPECT_EQ(q.text("Edad"), "13 Años");
    EXPECT_EQ(q.text("Fecha_Nac"), "20/05/2010");
    EXPECT_EQ(data.jugadorActual(), "101");

    data.abrirJugador(league, "102");
    EXPECT_EQ(data.QryJugador.text("Edad"), "");
    data.abrirJugador(league, "999");
    EXPECT_EQ(data.jugadorActual(), "");
}

TEST(JugadoresData, DayByDayTakesTheWholeLastDay) {
    const login::LeagueContext league = structureLeague().context();
    league::JugadoresData data;
    const auto dates = [&](QDate from, QDate to) {
        data.cargarDiaXdia(league, "101", from, to);
        return column(data.QryDiaXdia, "Fecha");
    };
    // A game late on "Hasta" is in; one at midnight after it is not; the day before "Desde" is not.
    EXPECT_EQ(dates({2024, 5, 10}, {2024, 5, 19}),
              (QStringList{"10/05/2024 00:00:00", "19/05/2024 21:30:00"}));
    EXPECT_EQ(dates({2024, 5, 19}, {2024, 5, 19}), QStringList{"19/05/2024 21:30:00"});
    EXPECT_EQ(dates({2024, 5, 1}, {2024, 5, 9}), QStringList{"09/05/2024 23:59:59"});

    // The cells as the grid shows them: rates with two decimals, empty without at-bats.
    data.cargarDiaXdia(league, "101", {2024, 5, 9}, {2024, 5, 19});
    ASSERT_EQ(data.QryDiaXdia.recordCount(), 3);
    QStringList lines;
    for (int r = 0; r < 3; ++r) {
        QStringList cells;
        for (const db::GridColumn& c : league::columnasDiaXdia())
            if (c.field != "Fecha")
                cells << league::textoDiaXdia(c.field, data.QryDiaXdia.value(r, c.field));
        lines << cells.join(' ');
    }
    // VB AB HITS H1 H2 H3 HR CA CE TB BB DB SAC BR K AVG OBP SLG
    EXPECT_EQ(lines, (QStringList{"5 4 2 1 0 0 1 1 3 5 1 0 0 0 1 500.00 600.00 1250.00",
                                  "4 3 1 0 1 0 0 0 0 2 0 0 1 1 0 333.00 250.00 667.00",
                                  "2 0 0 0 0 0 0 0 0 0 2 0 0 0 0  1000.00 "}));
    EXPECT_EQ(data.QryDiaXdia.text("Nombre1"), "Uno, Ana");
    EXPECT_EQ(league::tituloDiaXdia("Uno, Ana"), "Uno, Ana  ( Numeritos BATEO Dia por Dia).PDF");
}
