// "Reporte Juegos Subidos" of the league dialog and the date dialog "Fechas".
#include "login/Ligas_CONECTAR.h"
#include "login/PideFechas.h"
#include "support/GamesFixture.h"
#include "support/ScopedUi.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The games fixture is built once for the suite; each test gets its own ScopedUi.
class PideFechas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new GamesFixture; }
    static void TearDownTestSuite() {
        delete fixture;
        fixture = nullptr;
    }
    static GamesFixture* fixture;
    ScopedUi ui;
};
GamesFixture* PideFechas::fixture = nullptr;
} // namespace

TEST_F(PideFechas, ReportFromTheLeagueDialogThenConnectTheRowSelected) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_EQ(session.entrar("11", "Once11").entrada, login::Entrada::Aceptado);
    TFrLigas_CONECTAR ligas(session);
    TFrPideFechas fechas(session, &ligas);
    // Desde becomes 2024-01-31: March 1 back one day is February 29, back 29 more is January 31.
    fechas.hoy = QDate(2024, 3, 1); // thirty days back cross February of a leap year
    // The report button stays disabled until a handler is given with setReporteJuegos.
    EXPECT_FALSE(ligas.Btn_ReporteJuegos->isEnabled());
    QDate desde, hasta;
    // The handler plays the date dialog: it records the dates FormShow put up, picks May 2024,
    // counts with Button2 and closes with Button1.
    ligas.setReporteJuegos([&] {
        fechas.FormShow();
        desde = fechas.DateTimePicker1->date();
        hasta = fechas.DateTimePicker2->date();
        fechas.DateTimePicker1->setDate(QDate(2024, 5, 1));
        fechas.DateTimePicker2->setDate(QDate(2024, 5, 31));
        fechas.Button2->click();
        EXPECT_FALSE(fechas.Button2->isEnabled()); // until the count, off the window's thread, is done
        // qWaitFor keeps the event loop running for up to ten seconds until the background count
        // is no longer busy.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fechas.trabajos.busy(); }, 10000));
        EXPECT_TRUE(fechas.Button2->isEnabled());
        fechas.Button1->click();
    });
    ASSERT_TRUE(ligas.Btn_ReporteJuegos->isEnabled());

    ligas.FormShow(); // Alfa Liga (T2), Beta Liga (T1); the walk ends on Beta
    // Row 0 is Alfa Liga, not the Beta row the walk ended on, so the report and the later connect
    // both follow the row the user picked.
    ligas.Grid_LIGAS->setCurrentIndex(ligas.Grid_LIGAS->model()->index(0, 0));
    ligas.Btn_ReporteJuegos->click();
    EXPECT_EQ(desde, QDate(2024, 1, 31));
    EXPECT_EQ(hasta, QDate(2024, 3, 1));
    EXPECT_EQ(ui.texts(ScopedUi::Entry::Modal), QStringList{"Reporte de Juegos Subidos por Ligas o Equipos"});
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty());
    // Running the report connects no league.
    EXPECT_FALSE(dm.LIGA_CONNETION.isConnected());
    EXPECT_FALSE(fechas.isVisible());

    ligas.Btn_Conectar->click();
    EXPECT_EQ(session.context()->codigoLiga, "T2");
    EXPECT_EQ(session.context()->nombreLiga, "Alfa Liga");
}

TEST_F(PideFechas, NoGamesOrDatesBackwardsSaySoAndShowNothing) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_EQ(session.entrar("11", "Once11").entrada, login::Entrada::Aceptado);
    ASSERT_GT(session.listar(), 0);
    TFrPideFechas fechas(session);
    fechas.DateTimePicker1->setDate(QDate(2023, 1, 1));
    fechas.DateTimePicker2->setDate(QDate(2023, 1, 31));
    fechas.Button2Click();
    // January 2023 has no games, so the count ends with the first message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fechas.trabajos.busy(); }, 10000));
    fechas.DateTimePicker1->setDate(QDate(2024, 5, 31));
    fechas.DateTimePicker2->setDate(QDate(2024, 5, 1));
    // No wait follows, as the message about the dates is expected at once and nothing is shown.
    fechas.Button2Click();
    EXPECT_EQ(ui.messages(), (QStringList{"No hay juegos subidos en ese periodo.",
                                          "La fecha Desde no puede ser posterior a la fecha Hasta."}));
    EXPECT_TRUE(ui.texts(ScopedUi::Entry::Modal).isEmpty());
}
