// The results page's grids, the calendar store and new series as jobs: the window's loop goes on while
// another user holds what they need, "Cancelar" ends them within a second and a cancelled store leaves
// nothing written; two changes in a row show the latest one's rows.
#include "competition/Resultados.h"
#include "login/JobLeague.h"
#include "platform/db/Query.h"
#include "platform/ui/JobFeedback.h"
#include "schedule/Calendario_Mant.h"
#include "schedule/NuevaSerie.h"
#include "support/CentralFixture.h"
#include "support/HitsLeague.h"
#include "support/JobCancel.h"
#include "support/JobWaits.h"
#include "support/ScopedUi.h"
#include "support/SharedLeague.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class PageJobs : public testing::Test {
protected:
    void SetUp() override {
        fixture.league->exec(HitsLeague);
        fixture.league->exec(
            "INSERT INTO Divisiones VALUES (1,'Norte',1,'01');"
            "INSERT INTO Tipos_Series VALUES ('01','Regular');"
            "INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,"
            "CodigoPerdedor,FortFiet,ValeStanding) VALUES (1,'2022-01','01','02',1,3,'02','01','N','S'),"
            "(2,'2022-02','02','01',1,3,'01','02','N','S');");
        league = *open.session.context();
    }

    // Starts the action while the other user holds what it needs: the window's loop keeps running, the
    // controls wait, past a second the step and "Cancelar" show, and "Cancelar" ends the job within a
    // second, its controls back.
    void cancelWhileHeld(jobs::JobRunner& jobs, ui::JobFeedback& feedback, QWidget* control,
                         const std::function<void()>& action, const QString& step) {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(50);
        action();
        EXPECT_FALSE(control->isEnabled());
        spinFor(1500);
        EXPECT_GE(ticks, 20);
        ASSERT_TRUE(feedback.progressWindow()->isVisible());
        EXPECT_EQ(feedback.progressWindow()->findChild<QLabel*>("LB_Paso")->text(), step);
        const qint64 ms = cancelAndWait(feedback, jobs);
        ASSERT_GE(ms, 0);
        EXPECT_LT(ms, 1000);
        EXPECT_TRUE(control->isEnabled());
        EXPECT_FALSE(feedback.progressWindow()->isVisible());
    }

    CentralFixture fixture;
    OpenSession open{fixture.settings()};
    ScopedUi scripted;
    login::LeagueContext league;
    QWidget window;
    jobs::JobRunner runner;
};

TEST_F(PageJobs, ResultsGridsReadOnTheWorkerCancelAndTheLatestChangeWins) {
    league::SeleccionActual seleccion;
    TabResultados page(seleccion);
    page.trabajos = &runner;
    ui::JobFeedback feedback(runner, &window);
    feedback.setControls(TabResultados::TrabajoGrids, {&page});
    page.abrirLiga(shared(league));

    OtherUser other(league);
    other.exec("LOCK TABLES Resultados WRITE");
    cancelWhileHeld(
        runner, feedback, &page,
        [&] { seleccion.cambiarCategoria(1, "01 INFANTIL", "2022", "2022-01", "Primera"); },
        "Leyendo resultados y posiciones...");
    other.exec("UNLOCK TABLES");
    EXPECT_EQ(page.Grid_RESULTADOS->model()->rowCount(), 0);

    // Category, then at once another series: the grids show the later series, read with the divisions of
    // the category the earlier change was to read.
    seleccion.cambiarCategoria(1, "01 INFANTIL", "2022", "2022-01", "Primera");
    seleccion.cambiarSerie("2022-02", "Segunda");
    ASSERT_TRUE(spinUntil([&] { return !runner.busy(); }));
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('|').toStdString();
    EXPECT_EQ(column(page.Grid_RESULTADOS->model(), 0), QStringList{"2"});
    EXPECT_EQ(page.DBText3->text(), "Segunda");
    EXPECT_EQ(column(page.DBGrid1->model(), 0), QStringList{"Norte"});
    EXPECT_EQ(column(page.DBAdvGrid1->model(), 0), (QStringList{"Tigres", "Leones"}));
    EXPECT_EQ(seleccion.valor().numJuego, 2);
    EXPECT_EQ(seleccion.valor().division, 1);
    EXPECT_TRUE(page.isEnabled());
}

// The store writes the game and reads the series back in one transaction: held on the read (another user
// holds the teams), cancelled, it leaves no game; the game stays being edited and stores afterwards.
TEST_F(PageJobs, ACancelledCalendarStoreLeavesNoGame) {
    TFrCalendario_Mant d(league);
    d.XcodigoCategoria = 1;
    d.XcodigoSerie = "2022-01";
    d.FormShow();
    d.Image_Agregar->click();
    d.DTP_Fecha->setDate(QDate(2022, 3, 9));
    d.DTP_Hora->setText("20:45");
    d.CB_Visitante->setCurrentIndex(d.CB_Visitante->findText("Tigres"));
    d.CB_HomeClub->setCurrentIndex(d.CB_HomeClub->findText("Leones"));

    OtherUser other(league);
    other.exec("LOCK TABLES Equipos WRITE");
    cancelWhileHeld(
        d.trabajos, *d.avisos, d.Image_Grabar->parentWidget(), [&] { d.Image_Grabar->click(); },
        "Guardando el juego...");
    other.exec("UNLOCK TABLES");
    spinFor(300);
    EXPECT_EQ(other.number("SELECT COUNT(*) FROM Calendario"), 0);
    EXPECT_TRUE(d.datos.editando());
    EXPECT_TRUE(d.Image_Grabar->isEnabled());

    d.Image_Grabar->click();
    ASSERT_TRUE(spinUntil([&] { return !d.trabajos.busy(); }));
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('|').toStdString();
    EXPECT_EQ(other.number("SELECT COUNT(*) FROM Calendario WHERE Cod_Vis = '01' AND Cod_Hom = '02'"), 1);
    EXPECT_EQ(d.Label_Registro->text(), "Juego 1 de 1");
    EXPECT_FALSE(d.datos.editando());
}

// "Crear" waits for another user creating a series; cancelled, it creates nothing and the dialog stays.
TEST_F(PageJobs, ACancelledNewSeriesCreatesNothing) {
    TFrNuevaSerie d(league);
    d.FormShow();
    d.DBLookupComboBox1->setCurrentIndex(0);
    d.DBLookupComboBox1CloseUp();
    d.DBLookupComboBox2->setCurrentIndex(0);
    const QString code = d.DBEdit1->text();
    ASSERT_FALSE(code.isEmpty());

    OtherUser other(league);
    ASSERT_EQ(other.number("SELECT GET_LOCK(CONCAT('kelmaro.series.', DATABASE()), 0)"), 1);
    cancelWhileHeld(
        d.trabajos, *d.avisos, d.Btn_CreaSerie, [&] { d.Btn_CreaSerie->click(); }, "Creando la serie...");
    other.number("SELECT RELEASE_LOCK(CONCAT('kelmaro.series.', DATABASE()))");
    spinFor(300);
    EXPECT_EQ(other.number(QString("SELECT COUNT(*) FROM Series WHERE Codigo = '%1'").arg(code)), 0);
    EXPECT_FALSE(d.creada);
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('|').toStdString();
}

} // namespace
