#include "ScheduleFixture.h"
#include "league/Lookup.h"
#include "platform/db/DbError.h"
#include "schedule/CalendarData.h"
#include "schedule/CalendarMaintenance.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

using schedule::CalendarioMant;
using schedule::JuegoCalendario;

namespace {

struct CalendarLeague : LeagueFixture {
    CalendarLeague() : LeagueFixture("calendar") { exec(CalendarSql); }

    int count(const QString& where = QStringLiteral("1")) const {
        db::Query q;
        q.setConnection(connection.get());
        q.setSql("SELECT COUNT(*) AS n FROM Calendario WHERE " + where);
        q.open();
        return q.asInt("n");
    }
};

// One row of a query: the fields joined by "|".
QString rowOf(const db::Query& q, int row, const QStringList& fields) {
    QStringList cells;
    for (const QString& f : fields)
        cells << schedule::textoCeldaCalendario(f, q.value(row, f));
    return cells.join('|');
}

QStringList rowsOf(const db::Query& q, const QStringList& fields) {
    QStringList rows;
    for (int r = 0; r < q.recordCount(); ++r)
        rows << rowOf(q, r, fields);
    return rows;
}

// A complete game of category 1 in 2023-01, for the storing rules.
JuegoCalendario completo() {
    JuegoCalendario j;
    j.serie = "2023-01";
    j.categoria = 1;
    j.fecha = QDate(2023, 3, 8);
    j.hora = QTime(20, 15);
    j.codVis = "05";
    j.codHom = "02";
    j.estadio = "Estadio Este";
    j.nota = "Doble jornada";
    return j;
}

const QDateTime Ahora(QDate(2024, 5, 6), QTime(14, 37, 52));

} // namespace

TEST(CalendarData, TheSheetListsTheSeriesAndCategoryByDateAndTime) {
    CalendarLeague f;
    schedule::CalendarData data;
    data.recargar(f.context(), "2023-01", 1);
    EXPECT_EQ(rowsOf(data.QryCalendario, {"Fecha", "Hora", "Visitante", "HomeClub", "Suspendido", "Nota"}),
              (QStringList{"05/03/2023|10:00|Leones|Toros||", "05/03/2023|14:00|Toros|Tigres||",
                           "05/03/2023|18:00|Tigres|Leones||", "06/03/2023|11:00|Tigres|Toros||",
                           "06/03/2023|19:30|Leones|Tigres|Si|Lluvia"}));
    // A series without a Series row is still listed on the sheet.
    data.recargar(f.context(), "2023-09", 1);
    EXPECT_EQ(data.QryCalendario.recordCount(), 1);
    EXPECT_EQ(league::Lookup(f.context()).categoria(2).descripcion, "Mayor");
    EXPECT_THROW(league::Lookup(f.context()).categoria(7), league::SelectionError);
}

TEST(CalendarMaintenance, SeriesOfEveryCategoryByDateOnTheLastTeamsOfTheCategory) {
    CalendarLeague f;
    CalendarioMant m;
    m.abrir(f.context(), 1, "2023-01");
    EXPECT_EQ(
        rowsOf(m.Tcalendario, {"Fecha", "Hora", "Categoria"}),
        (QStringList{"04/03/2023|12:00|2", "05/03/2023|10:00|1", "05/03/2023|14:00|1", "05/03/2023|18:00|1",
                     "06/03/2023|11:00|1", "06/03/2023|19:30|1", "07/03/2023|16:00|2"}));
    EXPECT_EQ(m.Tcalendario.recNo(), 6); // the last game, of the other category
    EXPECT_EQ(m.actual().codVis, "04");
    EXPECT_EQ(m.actual().categoria, 2);
    QStringList equipos;
    for (const league::Equipo& e : m.equipos)
        equipos << e.codigo;
    EXPECT_EQ(equipos, (QStringList{"01", "02", "05"}));
    // The series' code is bound: a value with quotes is a code like any other and finds nothing.
    m.abrir(f.context(), 1, "2023-01' OR '1'='1");
    EXPECT_EQ(m.Tcalendario.recordCount(), 0);
}

TEST(CalendarMaintenance, NewGameDefaultsAndEditOnAnEmptySeries) {
    CalendarLeague f;
    CalendarioMant m;
    m.abrir(f.context(), 1, "2023-01");
    m.agregar(Ahora);
    JuegoCalendario expected;
    expected.serie = "2023-01";
    expected.categoria = 1;
    expected.fecha = QDate(2024, 5, 6);
    expected.hora = QTime(14, 37); // seconds dropped
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Agregando);
    EXPECT_EQ(m.registro(), expected);
    EXPECT_TRUE(m.registro().id.isNull());
    EXPECT_FALSE(m.registro().suspendido);

    // "Editar" on a series without games starts a new game, with the same defaults.
    m.abrir(f.context(), 2, "2030-01");
    m.editar(Ahora);
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Agregando);
    expected.serie = "2030-01";
    expected.categoria = 2;
    EXPECT_EQ(m.registro(), expected);

    // "Editar" while editing changes nothing; closing stores nothing.
    m.abrir(f.context(), 1, "2023-01");
    m.editar(Ahora);
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Editando);
    const JuegoCalendario editado = m.registro();
    m.editar(Ahora.addDays(3));
    EXPECT_EQ(m.registro(), editado);
    m.cerrar();
    EXPECT_EQ(f.count(), 8);
}

TEST(CalendarMaintenance, StoringRulesRefuseBeforeWritingAnything) {
    CalendarLeague f;
    const struct {
        const char* caso;
        std::function<void(JuegoCalendario&)> cambio;
        QString mensaje;
    } casos[] = {
        {"mismo equipo", [](JuegoCalendario& j) { j.codHom = j.codVis; },
         "El equipo visitante y el home club no pueden ser el mismo equipo."},
        {"sin visitante", [](JuegoCalendario& j) { j.codVis.clear(); }, "Indique el equipo visitante."},
        {"sin home club", [](JuegoCalendario& j) { j.codHom = " "; }, "Indique el equipo home club."},
        {"sin fecha", [](JuegoCalendario& j) { j.fecha = {}; }, "Indique la fecha del juego."},
        {"sin hora", [](JuegoCalendario& j) { j.hora = {}; }, "Indique la hora del juego."},
        {"nota larga", [](JuegoCalendario& j) { j.nota = QString(101, 'n'); },
         "La nota admite hasta 100 caracteres; tiene 101."},
        {"estadio largo", [](JuegoCalendario& j) { j.estadio = QString(31, 'e'); },
         "El estadio admite hasta 30 caracteres; tiene 31."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        JuegoCalendario j = completo();
        c.cambio(j);
        EXPECT_EQ(schedule::validarJuego(j), c.mensaje);
        try {
            schedule::grabarJuego(*f.connection, j);
            ADD_FAILURE() << "stored";
        } catch (const schedule::ScheduleError& e) {
            EXPECT_EQ(e.text(), c.mensaje);
        }
    }
    EXPECT_EQ(f.count(), 8);
    JuegoCalendario limite = completo();
    limite.nota = QString(100, 'n');
    EXPECT_EQ(schedule::validarJuego(limite), "");
}

TEST(CalendarMaintenance, AddEditAndAFailedStoreThatStaysInEditing) {
    CalendarLeague f;
    CalendarioMant m;
    m.abrir(f.context(), 1, "2023-01");
    m.agregar(Ahora);
    JuegoCalendario j = completo();
    j.serie = "otra"; // the series and category are the dialog's, whatever the editors say
    j.categoria = 9;
    m.grabar(j);
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Navegando);
    EXPECT_EQ(f.count("Serie = '2023-01' AND Categoria = 1 AND Fecha = '2023-03-08' AND Hora = '20:15' AND "
                      "Cod_Vis = '05' AND Cod_Hom = '02' AND Suspendido = 0 AND Nota = 'Doble jornada'"),
              1);
    // On the stored game, which goes between the 7th (last) and nothing: it is the last by date now.
    EXPECT_EQ(m.actual().fecha, QDate(2023, 3, 8));
    EXPECT_FALSE(m.actual().id.isNull());
    const QVariant id = m.actual().id;

    m.editar();
    JuegoCalendario cambio = m.registro();
    cambio.suspendido = true;
    cambio.nota.clear();
    m.grabar(cambio);
    EXPECT_EQ(f.count(QStringLiteral("ID = %1 AND Suspendido = 1 AND Nota IS NULL").arg(id.toInt())), 1);
    EXPECT_EQ(f.count(), 9);

    // The server refuses: the game stays being added, nothing is stored, and a second try stores it.
    f.exec("CREATE TRIGGER cerrado BEFORE INSERT ON Calendario FOR EACH ROW "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Calendario cerrado';");
    m.agregar(Ahora);
    EXPECT_THROW(m.grabar(completo()), db::DbError);
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Agregando);
    EXPECT_EQ(f.count(), 9);
    f.exec("DROP TRIGGER cerrado;");
    m.grabar(completo());
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Navegando);
    EXPECT_EQ(f.count(), 10);

    // A refused game also stays being edited.
    m.editar();
    JuegoCalendario malo = m.registro();
    malo.codHom = malo.codVis;
    EXPECT_THROW(m.grabar(malo), schedule::ScheduleError);
    EXPECT_EQ(m.estado(), CalendarioMant::Estado::Editando);

    // A game another user deleted meanwhile is not reported as stored.
    m.cancelar();
    m.editar();
    f.exec(QStringLiteral("DELETE FROM Calendario WHERE ID = %1;").arg(m.registro().id.toInt()));
    EXPECT_THROW(m.grabar(m.registro()), schedule::ScheduleError);
    EXPECT_EQ(f.count(), 9);
}

TEST(CalendarMaintenance, ButtonStatesAndSearch) {
    using schedule::Botones;
    // Guardar, Cancelar, Editar, Nuevo
    EXPECT_EQ(schedule::ControlBotones("Agregar"), (Botones{true, true, true, false}));
    EXPECT_EQ(schedule::ControlBotones("Editar"), (Botones{true, true, true, false}));
    EXPECT_EQ(schedule::ControlBotones("Grabar"), (Botones{false, false, true, true}));
    EXPECT_EQ(schedule::ControlBotones("Cancelar"), (Botones{false, false, true, true}));

    CalendarLeague f;
    CalendarioMant m;
    m.abrir(f.context(), 1, "2023-01");
    EXPECT_EQ(m.buscar("leones", 0), 1);     // team names, in any case
    EXPECT_EQ(m.buscar("leones", 2), 3);     // from a row on
    EXPECT_EQ(m.buscar("lluvia", 6), 5);     // going round to the top
    EXPECT_EQ(m.buscar("06/03/2023", 0), 4); // the date as shown
    EXPECT_EQ(m.buscar("19:30", 0), 5);      // the time as shown
    EXPECT_EQ(m.buscar("Parque", 1), 6);     // the stadium
    EXPECT_EQ(m.buscar("Marte", 0), -1);
}
