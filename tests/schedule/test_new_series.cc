/*
 * Tests proposing and creating series. proximaSerie proposes the next code YYYY-NN for the
 * server's current year, validarSerie checks a NuevaSerie, crearSerie stores it, and
 * crearSiguienteSerie proposes and stores in one step. The SeriesLeague fixture loads three
 * categories and two series types and reads the year from the server. It can also add series from
 * lists of numbers and read one series row back as a '|'-joined string. The tests cover numbering
 * shared across categories and years, the 99-series limit, incomplete or unknown input, two users
 * offered the same code, and an insert refused by the server.
 */
#include "schedule/CalendarData.h"
#include "schedule/NewSeries.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <gtest/gtest.h>

using schedule::NuevaSerie;
using schedule::Propuesta;

namespace {

struct SeriesLeague : LeagueFixture {
    SeriesLeague() : LeagueFixture("series") {
        exec("INSERT INTO CATEGORIAS VALUES "
             "(1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01'),(3,'Infantil',9,12,'01');"
             "INSERT INTO Tipos_Series VALUES ('01','Temporada Regular'),('02','Play Off');");
        db::Query q;
        q.setConnection(connection.get());
        // The year comes from the database server's CURDATE(), not the client clock, so code()
        // builds the same codes that proximaSerie computes.
        q.setSql("SELECT YEAR(CURDATE()) AS y");
        q.open();
        year = q.asInt("y");
    }

    // Series of the current year (offset 0) or an earlier one, with these numbers, in turn in each category.
    void addSeries(int yearOffset, const QList<int>& numbers) const {
        QStringList rows;
        for (int i = 0; i < numbers.size(); ++i)
            rows << QStringLiteral("('%1','S',%2,'01')").arg(code(numbers[i], yearOffset)).arg(i % 3 + 1);
        exec("INSERT INTO Series (Codigo,Descripcion,Categoria,Tipo_Serie) VALUES " + rows.join(',') + ";");
    }
    QString code(int number, int yearOffset = 0) const {
        // Zero-pads the number to two digits. In year 2026, code(8) is "2026-08" and code(1, 1) is
        // "2025-01".
        return QStringLiteral("%1-%2").arg(year - yearOffset).arg(number, 2, 10, QLatin1Char('0'));
    }
    // One line per stored row with that code. An unset Dedicada reads as empty text, which leaves
    // a trailing '|'.
    QStringList rows(const QString& codigo) const {
        db::Query q;
        q.setConnection(connection.get());
        q.setSql("SELECT Codigo, Descripcion, Categoria, Tipo_Serie, Dedicada FROM Series WHERE Codigo = :c");
        q.reopen({{"c", codigo}});
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringList{q.text("Codigo"), q.text("Descripcion"), q.text("Categoria"),
                               q.text("Tipo_Serie"), q.text("Dedicada")}
                       .join('|');
        return out;
    }

    int year = 0;
};

NuevaSerie serie(const Propuesta& p, int categoria = 2, const QString& tipo = "02") {
    // The proposal's code and description, category 2 and type "02" unless given, and an empty
    // dedication.
    return {p.codigo, p.descripcion, categoria, tipo, {}};
}

} // namespace

TEST(NewSeries, ProposalOfTheCurrentYearSharedByTheCategories) {
    SeriesLeague f;
    // Series 01 to 12 of last year do not count, so this year's first proposal is 01.
    f.addSeries(1, {1, 2, 3, 12}); // last year's do not count
    EXPECT_EQ(schedule::proximaSerie(f.context()).codigo, f.code(1));
    EXPECT_EQ(schedule::proximaSerie(f.context()).descripcion, "Serie: " + f.code(1));

    f.addSeries(0, {3, 1, 7, 2, 5, 4, 6}); // 01 to 07 of this year, in the three categories
    // The numbers were inserted out of order; the proposal is 08, one past the highest of this
    // year.
    EXPECT_EQ(schedule::proximaSerie(f.context()).codigo, f.code(8));
    // A series whose category has no row takes its code all the same.
    f.exec(QStringLiteral("INSERT INTO Series (Codigo,Categoria) VALUES ('%1',9);").arg(f.code(10)));
    // With 01 to 07 and 10 taken, the proposal is 11: one past the highest, not the free gap at 08
    // or 09.
    EXPECT_EQ(schedule::proximaSerie(f.context()).codigo, f.code(11));

    // Past 99 no code is free: a clear refusal instead of a code that exists.
    f.addSeries(0, {99});
    // Once 99 exists, proximaSerie throws ScheduleError with the year in its text rather than
    // return any code.
    try {
        schedule::proximaSerie(f.context());
        ADD_FAILURE() << "proposed";
    } catch (const schedule::ScheduleError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("El año %1 ya tiene 99 series: no se puede crear otra serie en este año.")
                      .arg(f.year));
    }
}

TEST(NewSeries, CreateRefusalsAndTwoUsersOfferedTheSameCode) {
    SeriesLeague f;
    f.addSeries(0, {1, 2, 3, 4, 5, 6, 7});
    // A second user on a connection of his own.
    db::Connection other("OTRO_USUARIO");
    // Uses the same database settings on a separately named connection, so the two users do not
    // share a session.
    other.setSettings(f.database->settings());
    login::LeagueContext second = f.context();
    second.connection = &other;

    // Neither user has stored yet, so both are offered code 08.
    const Propuesta p1 = schedule::proximaSerie(f.context());
    const Propuesta p2 = schedule::proximaSerie(second);
    EXPECT_EQ(p1.codigo, f.code(8));
    EXPECT_EQ(p2.codigo, f.code(8));

    // Without a category or a series type nothing is stored.
    for (const NuevaSerie& incompleta : {serie(p1, 0, "02"), serie(p1, 2, "")}) {
        // A category of 0 and an empty type both give the same validation message, and crearSerie
        // throws for both.
        EXPECT_EQ(schedule::validarSerie(incompleta), schedule::MsgFaltaTipoOCategoria);
        EXPECT_THROW(schedule::crearSerie(f.context(), incompleta), schedule::ScheduleError);
    }
    EXPECT_TRUE(f.rows(f.code(8)).isEmpty());
    NuevaSerie larga = serie(p1);
    // 51 characters, one past the 50 the validation admits; the message reports both numbers.
    larga.descripcion = QString(51, 'd');
    EXPECT_EQ(schedule::validarSerie(larga),
              "La descripcion de la serie admite hasta 50 caracteres; tiene 51.");

    NuevaSerie primera = serie(p1);
    primera.dedicada = "Don Pedro";
    // The first user stores 08 with a dedication. The second user's attempt on the same code then
    // throws SerieExistente and changes nothing.
    schedule::crearSerie(f.context(), primera);
    try {
        schedule::crearSerie(second, serie(p2, 1, "01"));
        ADD_FAILURE() << "stored twice";
    } catch (const schedule::SerieExistente& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("La serie %1 ya existe: otro usuario la acaba de crear.").arg(f.code(8)));
    }
    // The stored row keeps the first user's category 2, type 02 and dedication.
    EXPECT_EQ(f.rows(f.code(8)), QStringList{f.code(8) + "|Serie: " + f.code(8) + "|2|02|Don Pedro"});
    // After the store, the second user's next proposal moves on to 09.
    EXPECT_EQ(schedule::proximaSerie(second).codigo, f.code(9));

    // Unknown category or type (kelmaro-cli gives them as typed).
    EXPECT_THROW(schedule::crearSerie(f.context(), serie(schedule::proximaSerie(f.context()), 7)),
                 schedule::ScheduleError);
    EXPECT_THROW(schedule::crearSerie(f.context(), serie(schedule::proximaSerie(f.context()), 1, "09")),
                 schedule::ScheduleError);
    EXPECT_TRUE(f.rows(f.code(9)).isEmpty());
}

TEST(NewSeries, AServerRefusalIsReportedAsIncompleteDataAndStoresNothing) {
    SeriesLeague f;
    // The trigger rejects every insert into Series with SQLSTATE 45000. The caller must get the
    // fixed incomplete-data message, not the server's text.
    f.exec("CREATE TRIGGER sin_series BEFORE INSERT ON Series FOR EACH ROW "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Columna requerida';");
    const Propuesta p = schedule::proximaSerie(f.context());
    try {
        schedule::crearSerie(f.context(), serie(p));
        ADD_FAILURE() << "stored";
    } catch (const schedule::ScheduleError& e) {
        EXPECT_EQ(e.text(), "Datos Incompletos... Revise por favor.!!! ");
    }
    EXPECT_TRUE(f.rows(p.codigo).isEmpty());
    // The trigger is dropped so the one-step creations below can store.
    f.exec("DROP TRIGGER sin_series;");

    // The next series in one step: proposal and store together, the proposed description by default.
    const Propuesta creada = schedule::crearSiguienteSerie(f.context(), {{}, {}, 3, "01", {}});
    EXPECT_EQ(creada.codigo, f.code(1));
    EXPECT_EQ(f.rows(f.code(1)), QStringList{f.code(1) + "|Serie: " + f.code(1) + "|3|01|"});
    // A description that is given is stored as is, and the code moves on to 02.
    const Propuesta otra = schedule::crearSiguienteSerie(f.context(), {{}, "Copa de Verano", 1, "02", {}});
    EXPECT_EQ(otra.codigo, f.code(2));
    EXPECT_EQ(otra.descripcion, "Copa de Verano");
}
