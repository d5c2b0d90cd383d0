#include "catalog/Catalog.h"
#include "login/DataModulo.h"
#include "login/Session.h"
#include "reports/ReportTable.h"
#include "stats/Estadisticas.h"
#include "support/CentralFixture.h"
#include "support/DocumentReading.h"
#include "support/ScopedUi.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

// "Ver Reporte Top" on the statistics page: the leaders of the page's category, period and number.
TEST(LeadersPage, VerReporteTopShowsTheLeadersOfTheSelection) {
    CentralFixture fixture;
    fixture.league->exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'INFANTIL',10,12,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1),('02','01','Leones',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo) VALUES ('101','Ana','Uno','01'),('102','Beto','Dos','02'),('103','Ciro','Tres','02');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1),('2022-02','Segunda',1);
INSERT INTO BattersHISTORIAL (Player,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,H) VALUES
 ('101','2022-01',1,'1',1,4,4,2),('102','2022-01',1,'1',1,4,4,3),('103','2022-01',1,'1',1,4,4,1),
 ('101','2022-02',1,'1',1,4,4,4);
INSERT INTO Encasillados_TOP (ID,ENCASILLADO,PARA_CANTIDAD,PARA_TURNOS,PARA_ORDER_BY,TIPO,`FROM`) VALUES
 (2,'HITS','SUM(H) AS Cantidad','0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo');
)");
    catalog::registerReports();
    ScopedUi scripted;
    TDMtablas dm(fixture.settings());
    login::Session session(dm);
    ASSERT_TRUE(session.logIn("7", "Secreta1"));
    ASSERT_TRUE(session.connectLeague("T1"));
    const login::LeagueContext league = session.context();

    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    report::Document doc;
    page.verReporte = [&](const QString& name) { doc = reports::runReport(name, league, seleccion.valor()); };
    page.show();
    page.abrirLiga(league);
    ASSERT_TRUE(page.Btn_ReporteTop->isEnabled());

    // The newest series, two leaders.
    page.SpinEdit1->setValue(2);
    page.Btn_ReporteTop->click();
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('|').toStdString();
    EXPECT_EQ(scripted.messages(), QStringList{"Pulse ENTER para ver el Reporte."});
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(texts(*bandsNamed(doc, "PageHeaderBand1")[0]),
              (QStringList{"Beta Liga", "Ranking Top 2, Categoria  INFANTIL", "Correspondiente a Segunda"}));
    ASSERT_EQ(bandsNamed(doc, "DetailBand1").size(), 1u); // only Ana played in 2022-02
    EXPECT_EQ(texts(*bandsNamed(doc, "DetailBand1")[0]), (QStringList{"Uno, Ana", "4", "1", "Tigres"}));

    // By year: both series, two leaders of three.
    page.ComboBox_Year_Serie->setCurrentText("Año");
    page.Btn_ReporteTop->click();
    EXPECT_EQ(texts(*bandsNamed(doc, "PageHeaderBand1")[0]).last(), "Correspondiente a 2022");
    QStringList leaders;
    for (const auto* band : bandsNamed(doc, "DetailBand1"))
        leaders << texts(*band).join(' ');
    EXPECT_EQ(leaders, (QStringList{"Uno, Ana 6 1 Tigres", "Dos, Beto 3 2 Leones"}));
    EXPECT_EQ(texts(*bandsNamed(doc, "GroupHeaderBand1")[0]), QStringList{"HITS"});
}
