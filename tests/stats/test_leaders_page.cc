/*
 * Drives the statistics page end to end, from login to the rendered top-leaders report. A central
 * fixture is loaded with the hits league, user 7 logs in, and league T1 is connected before the
 * page opens. The page's `verReporte` callback is replaced so that a click on the top-report
 * button runs the named report into `doc` for inspection. The test checks the newest series with
 * two leaders, then the year view.
 */
#include "catalog/Catalog.h"
#include "login/DataModulo.h"
#include "login/Session.h"
#include "reports/ReportTable.h"
#include "stats/Estadisticas.h"
#include "support/CentralFixture.h"
#include "support/DocumentReading.h"
#include "support/HitsLeague.h"
#include "support/ScopedUi.h"
#include "support/SharedLeague.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

// "Ver Reporte Top" on the statistics page: the leaders of the page's category, period and number.
TEST(LeadersPage, VerReporteTopShowsTheLeadersOfTheSelection) {
    CentralFixture fixture;
    fixture.league->exec(HitsLeague);
    catalog::registerReports();
    ScopedUi scripted;
    TDMtablas dm(fixture.settings());
    login::Session session(dm);
    // Both the login and the league connection must succeed, or the page would have no league
    // context to report on.
    ASSERT_EQ(session.entrar("7", "Secreta1").entrada, login::Entrada::Aceptado);
    ASSERT_TRUE(session.listarYConectar("T1"));
    const login::LeagueContext league = *session.context();

    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    report::Document doc;
    // Captures the report instead of showing it, using the page's live selection at the moment of
    // the click.
    page.verReporte = [&](const QString& name) { doc = reports::runReport(name, league, seleccion.valor()); };
    page.show();
    page.abrirLiga(shared(league));
    ASSERT_TRUE(page.Btn_ReporteTop->isEnabled());

    // The newest series, two leaders.
    page.SpinEdit1->setValue(2);
    // The spin box value of 2 sets how many leaders the report keeps.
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
    // After switching the combo to "Año" the period covers both series of 2022, so Beto appears as
    // the second leader.
    page.Btn_ReporteTop->click();
    EXPECT_EQ(texts(*bandsNamed(doc, "PageHeaderBand1")[0]).last(), "Correspondiente a 2022");
    QStringList leaders;
    for (const auto* band : bandsNamed(doc, "DetailBand1"))
        leaders << texts(*band).join(' ');
    EXPECT_EQ(leaders, (QStringList{"Uno, Ana 6 1 Tigres", "Dos, Beto 3 2 Leones"}));
    EXPECT_EQ(texts(*bandsNamed(doc, "GroupHeaderBand1")[0]), QStringList{"HITS"});
}
