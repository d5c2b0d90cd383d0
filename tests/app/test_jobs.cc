// Long work off the window's thread: the leaders report as a job, held by a lock on another connection,
// cancelled; two reports at once; the report of a page on the main window across a league change.
#include "catalog/Catalog.h"
#include "login/JobLeague.h"
#include "login/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/JobFeedback.h"
#include "reports/ReportTable.h"
#include "support/CentralFixture.h"
#include "support/DocumentReading.h"
#include "support/HitsLeague.h"
#include "support/JobCancel.h"
#include "support/JobWaits.h"
#include "support/ScopedUi.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

league::Seleccion leadersOf(const QString& serie) {
    league::Seleccion s;
    s.categoria = 1;
    s.serie = serie;
    s.vista = league::Vista::Serie;
    s.top = 3;
    return s;
}

class Jobs : public testing::Test {
protected:
    void SetUp() override {
        fixture.league->exec(HitsLeague);
        catalog::registerReports();
        league = *open.session.context();
    }

    // The leaders report as the job of key; its pages land in out.
    void leaders(const QString& key, const QString& serie, std::optional<report::Document>& out) {
        runner.start(
            key, login::conexionDeTrabajo(league),
            [league = league, s = leadersOf(serie), &out](jobs::Job& job) -> jobs::JobRunner::Deliver {
                auto doc = std::make_shared<report::Document>(
                    reports::runReport("leaders", login::enConexion(league, job.connection()), s));
                return [doc, &out] { out = *doc; };
            });
    }

    int workTableRows() { return OtherUser(league).number("SELECT COUNT(*) FROM TopLideresPIVOT"); }

    static QStringList detailLines(const report::Document& doc) {
        QStringList lines;
        for (const auto* band : bandsNamed(doc, "DetailBand1"))
            lines << texts(*band).join(' ');
        return lines;
    }

    CentralFixture fixture;
    OpenSession open{fixture.settings()};
    ScopedUi scripted;
    login::LeagueContext league;
    QWidget window;
    jobs::JobRunner runner;
};

TEST_F(Jobs, CancelStopsAReportHeldByALockAndKeepsNothingOfIt) {
    ui::JobFeedback feedback(runner, &window);
    QPushButton control("Ver Reporte Top", &window);
    feedback.setControls("Estadisticas", {&control});
    QStringList steps;
    QObject::connect(&runner, &jobs::JobRunner::stepChanged,
                     [&steps](const QString&, const QString& text) { steps << text; });

    // Another user holds the work table.
    OtherUser other(league);
    other.exec("LOCK TABLES TopLideresPIVOT WRITE");

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);

    std::optional<report::Document> doc;
    leaders("Estadisticas", "2022-01", doc);
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::BusyCursor);
    EXPECT_FALSE(control.isEnabled());
    spinFor(1500);
    // The window's loop went on meanwhile, and past a second the step and "Cancelar" show.
    EXPECT_GE(ticks, 20);
    EXPECT_TRUE(runner.running("Estadisticas"));
    ASSERT_TRUE(feedback.progressWindow()->isVisible());
    EXPECT_TRUE(steps.contains("Calculando lideres: HITS (1 de 1)")) << steps.join('|').toStdString();
    EXPECT_FALSE(feedback.progressWindow()->findChild<QLabel*>("LB_Paso")->text().isEmpty());

    const qint64 ms = cancelAndWait(feedback, runner);
    ASSERT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
    EXPECT_FALSE(feedback.progressWindow()->isVisible());
    EXPECT_TRUE(control.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The other user lets go: nothing of the cancelled run shows up, and nothing is reported.
    other.exec("UNLOCK TABLES");
    spinFor(300);
    EXPECT_EQ(workTableRows(), 0);
    EXPECT_FALSE(doc.has_value());
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('|').toStdString();
    EXPECT_TRUE(scripted.messages().isEmpty());

    // The league's turn at the work table went with the job's connection: the next run goes through.
    leaders("Estadisticas", "2022-01", doc);
    ASSERT_TRUE(spinUntil([&] { return doc.has_value(); }));
    EXPECT_EQ(detailLines(*doc).first(), "Dos, Beto 3 1 Leones");
}

TEST_F(Jobs, WaitingForAnotherUsersTurnShowsAndCanBeCancelled) {
    ui::JobFeedback feedback(runner, &window);
    OtherUser other(league);
    ASSERT_EQ(other.number("SELECT GET_LOCK(LEFT(CONCAT('KELMARO.TopLideresPIVOT.', DATABASE()), 64), 0)"),
              1);

    std::optional<report::Document> doc;
    leaders("Estadisticas", "2022-01", doc);
    spinFor(1300);
    ASSERT_TRUE(feedback.progressWindow()->isVisible());
    EXPECT_EQ(feedback.progressWindow()->findChild<QLabel*>("LB_Paso")->text(),
              "Esperando a otro usuario...");
    const qint64 ms = cancelAndWait(feedback, runner);
    ASSERT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
    EXPECT_FALSE(doc.has_value());
    EXPECT_EQ(workTableRows(), 0);
}

TEST_F(Jobs, TwoReportsAtOnceEachPrintTheirOwnData) {
    std::optional<report::Document> first, second;
    leaders("Estadisticas", "2022-01", first);
    leaders("Resultados", "2022-02", second);
    ASSERT_TRUE(spinUntil([&] { return first && second; }));
    EXPECT_EQ(detailLines(*first),
              (QStringList{"Dos, Beto 3 1 Leones", "Uno, Ana 2 2 Tigres", "Tres, Ciro 1 3 Leones"}));
    EXPECT_EQ(detailLines(*second), QStringList{"Uno, Ana 4 1 Tigres"});
    // Each job's message, once each.
    EXPECT_EQ(scripted.messages(),
              (QStringList{"Pulse ENTER para ver el Reporte.", "Pulse ENTER para ver el Reporte."}));

    // A newer run for the same page replaces the older: only its pages come.
    std::optional<report::Document> older, newer;
    leaders("Estadisticas", "2022-01", older);
    leaders("Estadisticas", "2022-02", newer);
    ASSERT_TRUE(spinUntil([&] { return newer && runner.threads() == 0; }));
    EXPECT_FALSE(older.has_value());
    EXPECT_EQ(detailLines(*newer), QStringList{"Uno, Ana 4 1 Tigres"});
}

} // namespace
