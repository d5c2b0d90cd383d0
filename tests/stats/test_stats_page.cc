#include "competition/Resultados.h"
#include "login/DataModulo.h"
#include "login/Session.h"
#include "platform/ui/FilterGrid.h"
#include "platform/ui/JobFeedback.h"
#include "stats/Estadisticas.h"
#include "support/CentralFixture.h"
#include "support/ScopedUi.h"
#include "support/SharedLeague.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

TEST(StatsPage, ChooseCategoryYearSeriesAndShowTheGrids) {
    CentralFixture fixture;
    fixture.league->exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Divisiones VALUES (1,'Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1),('02','01','Leones',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana','Uno','01','01','A'),('102','Beto','Dos','02','01','A');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2021-01','Vieja',1),('2022-01','Primera',1),('2022-02','Segunda',1);
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,4,4,0,2,2,0,0,0,0,0,0,0,0,0,0),
 ('102','2022-03-01','2022-01',1,'1',1,4,4,0,1,1,0,0,0,0,0,0,0,0,0,0),
 ('101','2022-06-01','2022-02',1,'1',1,4,4,0,4,4,0,0,0,0,0,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,IP,TBF,TAB,H,R,ER,W,L) VALUES
 ('102','2022-03-01','2022-01',1,'1',1,9,30,27,5,3,3,1,0);
INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (1,'2022-01','01','02',1,3,'02','01','N','S'),(2,'2022-02','02','01',1,3,'01','02','N','S');
UPDATE Resultados SET Fecha = '2022-03-01 18:00', Nota = 'Lluvia en la 5ta' WHERE NumJuego = 1;
)");
    ScopedUi scripted;
    OpenSession open(fixture.settings());
    login::Session& session = open.session;

    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    TabResultados results(seleccion);
    page.addSheet(&results, "RESULTADOS y BOXSCORES");
    QStringList reports;
    results.verReporte = [&](const QString& name) {
        const league::Seleccion& s = seleccion.valor();
        reports << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(name, s.serie, s.descripcionCategoria)
                       .arg(s.categoria)
                       .arg(s.division)
                       .arg(s.numJuego);
    };
    page.resize(1200, 800);
    page.show();
    EXPECT_EQ(page.ComboBox_Year_Serie->currentText(), "Serie");
    EXPECT_EQ(page.SpinEdit1->value(), 5);

    // Connecting loads the categories and the years and series of the first one, without a message.
    const login::LeagueContext league = *session.context();
    results.abrirLiga(shared(league));
    page.abrirLiga(shared(league));
    ASSERT_EQ(page.CB_CATEGORIAS02->count(), 2);
    EXPECT_EQ(page.CB_CATEGORIAS02->currentText(), "01 Juvenil");
    EXPECT_TRUE(scripted.log.isEmpty());
    EXPECT_EQ(column(page.GRID_YEARS->model(), 0), (QStringList{"2022", "2021"}));
    EXPECT_EQ(column(page.Grid_SERIES->model(), 0), (QStringList{"2022-02", "2022-01"}));
    EXPECT_EQ(seleccion.valor().categoria, 1);
    EXPECT_EQ(seleccion.valor().serie, "2022-02");
    page.Tab_EstadisticasShow(); // showing the page again keeps the category chosen
    EXPECT_EQ(page.CB_CATEGORIAS02->currentText(), "01 Juvenil");

    // Picking the category (again the same one) shows its code and loads years and series.
    page.CB_CATEGORIAS02->setCurrentIndex(0);
    Q_EMIT page.CB_CATEGORIAS02->activated(0);
    EXPECT_EQ(scripted.messages(), QStringList{"Codigo Categoaria: 01"});
    EXPECT_EQ(column(page.GRID_YEARS->model(), 0), (QStringList{"2022", "2021"}));
    EXPECT_EQ(column(page.Grid_SERIES->model(), 0), (QStringList{"2022-02", "2022-01"}));
    EXPECT_EQ(column(results.DBAdvGrid1->model(), 0), (QStringList{"Tigres", "Leones"})); // series 2022-02

    clickRow(page.GRID_YEARS, 0);
    clickRow(page.Grid_SERIES, 1); // 2022-01
    EXPECT_EQ(page.datos.serieActual(), "2022-01");
    EXPECT_EQ(column(results.DBAdvGrid1->model(), 0), (QStringList{"Leones", "Tigres"}));
    // The results of the series, its description and the note of the selected game; the buttons run
    // the reports of the selection.
    EXPECT_EQ(results.DBText3->text(), "Primera");
    EXPECT_EQ(column(results.Grid_RESULTADOS->model(), 0), QStringList{"1"});
    EXPECT_EQ(results.Grid_RESULTADOS->model()->index(0, 3).data().toString(), "3-1");
    EXPECT_EQ(results.DBMemo_Nota->toPlainText(), "Lluvia en la 5ta");
    EXPECT_TRUE(results.DBMemo_Nota->isReadOnly());
    results.Btn_BoxScore->click();
    results.Btn_Standing->click();
    EXPECT_EQ(reports, (QStringList{"boxscore 2022-01 Juvenil 1 1 1", "scoresheet 2022-01 Juvenil 1 1 1",
                                    "standing-points 2022-01 Juvenil 1 1 1"}));
    // The other standings and the players of the selected game's day and of the year; with no game
    // chosen the players of the day print nothing.
    reports.clear();
    results.Btn_StandingNORMAL->click();
    results.Btn_StandingPlus->click();
    results.Btn_MVP->click();
    results.Btn_MVPyear->click();
    results.Btn_RevisarDatos->click();
    EXPECT_EQ(results.Btn_RevisarDatos->text(), "Revisar Datos");
    EXPECT_EQ(reports,
              (QStringList{"standing-normal 2022-01 Juvenil 1 1 1", "standing-expanded 2022-01 Juvenil 1 1 1",
                           "mvp-day 2022-01 Juvenil 1 1 1", "mvp-months 2022-01 Juvenil 1 1 1",
                           "proofing 2022-01 Juvenil 1 1 1"}));
    EXPECT_EQ(seleccion.valor().fecha, QDate(2022, 3, 1));
    EXPECT_EQ(seleccion.valor().year, "2022");
    seleccion.setJuego(0, {});
    reports.clear();
    results.Btn_MVP->click();
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(seleccion.valor().fecha.isValid());

    page.PageControl_BateoYpicheo->setCurrentIndex(1);
    page.Btn_Estadisticas->click();
    EXPECT_EQ(page.PageControl_BateoYpicheo->currentIndex(), 0);
    QAbstractItemModel* bateo = page.Grid_EstadisticasBATEO->model();
    ASSERT_EQ(bateo->rowCount(), 2);
    EXPECT_EQ(column(bateo, 0), (QStringList{"Dos, Beto", "Uno, Ana"}));
    // Names are never cut: the columns fit their contents, not a fixed width.
    ui::FilterGrid* grid = page.Grid_EstadisticasBATEO;
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("Dos, Beto"));
    EXPECT_LT(grid->columnWidth(1), grid->horizontalHeader()->defaultSectionSize()); // "J": narrow
    EXPECT_EQ(bateo->headerData(2, Qt::Horizontal).toString(), "AP");
    EXPECT_EQ(column(bateo, 17), (QStringList{"250", "500"})); // AVG
    QAbstractItemModel* picheo = page.Grid_EstadisticasPICHEO->model();
    ASSERT_EQ(picheo->rowCount(), 1);
    EXPECT_EQ(picheo->index(0, 12).data().toString(), "2.33"); // EFE with 7 innings a game
    EXPECT_EQ(picheo->index(0, 2).data().toString(), "9.0");   // IP as scorers write it

    // The column filter keeps the checked values; "(All)" clears it.
    page.Grid_EstadisticasBATEO->filterModel()->setAllowed(0, {"Uno, Ana"});
    EXPECT_EQ(column(bateo, 0), QStringList{"Uno, Ana"});
    page.Grid_EstadisticasBATEO->filterModel()->clearFilter(0);
    EXPECT_EQ(bateo->rowCount(), 2);

    // By year: both series of 2022 together.
    page.ComboBox_Year_Serie->setCurrentText("Año");
    EXPECT_EQ(seleccion.valor().vista, league::Vista::Ano);
    page.Btn_Estadisticas->click();
    bateo = page.Grid_EstadisticasBATEO->model();
    EXPECT_EQ(column(bateo, 0), (QStringList{"Dos, Beto", "Uno, Ana"}));
    EXPECT_EQ(column(bateo, 4), (QStringList{"1", "6"})); // HITS

    // As the main window runs it, a job of the page on a connection of its own: the grids take the rows
    // when they come.
    fixture.league->exec(
        "INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,H)"
        " VALUES ('102','2022-06-02','2022-02',1,'1',1,4,4,3);");
    jobs::JobRunner runner;
    ui::showJobsOnUi(runner);
    page.trabajos = &runner;
    page.Btn_Estadisticas->click();
    EXPECT_TRUE(runner.running("Estadisticas"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runner.busy(); }, 10000));
    EXPECT_EQ(column(page.Grid_EstadisticasBATEO->model(), 4), (QStringList{"4", "6"})); // HITS
    page.trabajos = nullptr;

    // A league without categories: a clear message and empty grids.
    fixture.league->exec("DELETE FROM CATEGORIAS;");
    page.abrirLiga(shared(league));
    scripted.clear();
    EXPECT_TRUE(ui::guarded([&] { page.Btn_EstadisticasClick(); }));
    EXPECT_EQ(scripted.messages(), QStringList{"Seleccione una Categoria, por Favor."});
    EXPECT_TRUE(scripted.errors().isEmpty());
    EXPECT_EQ(page.Grid_EstadisticasBATEO->model()->rowCount(), 0);
}
