// The export and backup buttons of the statistics page.
#include "../export/SpreadsheetReaders.h"

#include "login/Session.h"
#include "platform/ui/FilterGrid.h"
#include "platform/ui/JobFeedback.h"
#include "stats/Estadisticas.h"
#include "support/CentralFixture.h"
#include "support/ScopedUi.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The spreadsheets hold the rows the column filter keeps, under the grid's headings; the PDF names carry
// the view, the year of the years list and the league's name.
TEST(StatsPage, ExportsWriteTheRowsTheGridsShow) {
    CentralFixture fixture;
    fixture.league->exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana','Uno','01','01','A'),('102','Beto','Dos','01','01','A');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1);
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,4,4,0,2,2,0,0,0,0,0,0,0,0,0,0),
 ('101','2022-03-02','2022-01',1,'2',1,3,3,0,0,0,0,0,0,0,0,0,0,0,0,0),
 ('102','2022-03-01','2022-01',1,'1',1,4,4,0,1,1,0,0,0,0,0,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,IP,TBF,TAB,H,R,ER,W,L) VALUES
 ('102','2022-03-01','2022-01',1,'1',1,9,30,27,5,3,3,1,0);
)");
    ScopedUi scripted;
    OpenSession open(fixture.settings());
    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    page.abrirLiga(open.session.context());
    page.Btn_Estadisticas->click();
    ASSERT_EQ(page.Grid_EstadisticasBATEO->model()->rowCount(), 3);
    page.Grid_EstadisticasBATEO->filterModel()->setAllowed(0, {"Uno, Ana"});

    QTemporaryDir dir;
    scripted.fileNames << dir.filePath("b.xls") << dir.filePath("p.xls");
    ASSERT_TRUE(page.Btn_ExportarExcel->isEnabled());
    page.Btn_ExportarExcel->click();
    EXPECT_EQ(scripted.messages(), QStringList{"Registros Exportados con Exito a Excel."});
    const QList<testexport::XlrdSheet> bateo = testexport::readXlrd(dir.filePath("b.xls"));
    ASSERT_EQ(bateo[0].rows.size(), 3);
    // The headings the statistics page promises, in its order, the game type last.
    EXPECT_EQ(bateo[0].rows[0], (QVariantList{"Jugador", "J",   "AP",  "VB",  "HITS",   "H1",  "H2",  "H3",
                                              "HR",      "CA",  "CE",  "TB",  "BB",     "DB",  "SAC", "BR",
                                              "K",       "AVG", "OBP", "SLG", "Codigo", "Tipo"}));
    // Ana's two game types: two rows, told apart by the last column.
    QMap<double, double> avgByType;
    for (int r : {1, 2}) {
        EXPECT_EQ(bateo[0].rows[r].value(0), QVariant("Uno, Ana"));
        avgByType.insert(bateo[0].rows[r].value(21).toDouble(), bateo[0].rows[r].value(17).toDouble());
    }
    EXPECT_EQ(avgByType, (QMap<double, double>{{1.0, 500.0}, {2.0, 0.0}})); // AVG by type
    const QList<testexport::XlrdSheet> picheo = testexport::readXlrd(dir.filePath("p.xls"));
    ASSERT_EQ(picheo[0].rows.size(), 2);
    EXPECT_EQ(picheo[0].rows[0],
              (QVariantList{"Jugador", "J", "IP", "TBE", "TBA", "H", "C", "CL", "HR", "BB", "K", "DB", "EFE",
                            "OPPAVG", "G", "P", "PCT", "Codigo", "Tipo"}));
    EXPECT_EQ(picheo[0].rows[1].value(12), QVariant(2.33)); // EFE, 7 innings a game
    EXPECT_EQ(picheo[0].rows[0].last(), QVariant("Tipo"));
    EXPECT_EQ(picheo[0].rows[1].last(), QVariant(1.0));

    scripted.clear();
    scripted.fileNames << dir.filePath("b.pdf");
    page.Btn_ExportarPDF->click();
    EXPECT_EQ(scripted.suggestedNames, (QStringList{"Numeritos BATEO Serie 2022 (Beta Liga).PDF",
                                                    "Numeritos PICHEO Serie 2022 (Beta Liga).PDF"}));
    EXPECT_TRUE(scripted.errors().isEmpty());
    // The PDF's headings end with the game type too.
    QProcess text;
    text.start("pdftotext", {"-layout", dir.filePath("b.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QRegularExpression("Codigo +Tipo"))) << printed.toStdString();

    // As the page's job: the files written off the window's thread, the message once they are.
    jobs::JobRunner runner;
    ui::showJobsOnUi(runner);
    page.trabajos = &runner;
    scripted.clear();
    scripted.fileNames << dir.filePath("b2.xls") << dir.filePath("p2.xls");
    page.Btn_ExportarExcel->click();
    EXPECT_TRUE(runner.running("Estadisticas"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.busy(); }, 30000));
    EXPECT_EQ(scripted.messages(), QStringList{"Registros Exportados con Exito a Excel."});
    EXPECT_TRUE(scripted.errors().isEmpty());
    EXPECT_EQ(testexport::readXlrd(dir.filePath("b2.xls"))[0].rows, bateo[0].rows);
    EXPECT_EQ(testexport::readXlrd(dir.filePath("p2.xls"))[0].rows.size(), 2);

    page.Btn_Backup->click();
    EXPECT_EQ(scripted.texts(ui::ScriptedUi::Entry::Modal), QStringList{"Backups"});
}
