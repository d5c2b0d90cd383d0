// Exports and backups off the window's thread: the window's loop keeps turning while they are held,
// "Cancelar" ends them within a second, and no half file stays behind.
#include "backup/Backups.h"
#include "league/JugadoresData.h"
#include "login/JobLeague.h"
#include "platform/db/Query.h"
#include "platform/ui/JobFeedback.h"
#include "stats/StatsExport.h"
#include "support/JobCancel.h"
#include "support/LeagueFixture.h"
#include "support/ScopedUi.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the window loop's turns meanwhile.
struct Ticks {
    Ticks() {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++count; });
        timer.start(50);
    }
    QTimer timer;
    int count = 0;
};

// Every name in the folder, hidden ones (scratch files) too.
QStringList everything(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A grid bigger than a season's batting of a large league: more than a second of work as a PDF.
stats::Exportacion bigExport(int rows) {
    stats::Exportacion e;
    e.year = QStringLiteral("2022");
    e.nombreLiga = QStringLiteral("Liga Grande");
    e.bateo.titulos = QStringList{"Jugador", "J", "AP", "VB", "HITS", "H2", "H3", "HR", "AVG", "Codigo"};
    for (int r = 0; r < rows; ++r) {
        const QString n = QString::number(r);
        e.bateo.filas << QStringList{"Jugador " + n, "12", "40", "38", "11", "2", "0", "1", ".289", n};
    }
    e.bateo.valores = e.bateo.filas;
    return e;
}

struct ExportCase {
    stats::Formato formato;
    const char* file;
    int rows;
    int holdMs; // how long it runs before "Cancelar"; 0: at once
};

// Starts a large export (exportar(true), as the job key) and cancels it after holdMs (0: at once). Held,
// the window's loop keeps turning and the job's window shows step; cancelled, the job ends within a
// second leaving folder empty. Then a smaller one of the kind (exportar(false): the whole of the large one
// would take long on a busy machine), left alone, writes file, the one name its message gives.
void cancelThenFinish(ui::JobFeedback& feedback, jobs::JobRunner& runner, ScopedUi& scripted,
                      const QString& key, const std::function<void(bool held)>& exportar, int holdMs,
                      const QString& step, const QString& folder, const QString& file) {
    Ticks ticks;
    exportar(true);
    if (holdMs > 0) {
        QTest::qWait(holdMs);
        ASSERT_TRUE(runner.running(key));
        EXPECT_GE(ticks.count, holdMs / 50 - 6);
        ASSERT_TRUE(feedback.progressWindow()->isVisible());
        EXPECT_EQ(feedback.progressWindow()->findChild<QLabel*>("LB_Paso")->text(), step);
    }
    const qint64 ms = cancelAndWait(feedback, runner);
    ASSERT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(everything(folder), QStringList{});
    EXPECT_TRUE(scripted.log.isEmpty());

    exportar(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.busy(); }, 120000));
    EXPECT_EQ(scripted.messages(), QStringList{QDir(folder).filePath(file)});
    EXPECT_EQ(everything(folder), QStringList{file});
    scripted.clear();
}

TEST(LongWork, ACancelledExportStopsSoonAndLeavesNoFile) {
    ScopedUi scripted;
    QWidget window;
    jobs::JobRunner runner;
    ui::JobFeedback feedback(runner, &window);
    const db::ConnectionSettings none; // an export needs no database
    for (const ExportCase& c : {ExportCase{stats::Formato::Pdf, "b.pdf", 50000, 1300},
                                ExportCase{stats::Formato::Xls, "b.xls", 20000, 0},
                                ExportCase{stats::Formato::Xlsx, "b.xlsx", 20000, 0}}) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QList<stats::Archivo> archivos{{stats::Hoja::Bateo, dir.filePath(c.file), c.formato}};
        const int wholeRows = std::min(c.rows, 6000);
        const auto exportar = [&](bool held) {
            const stats::Exportacion e = bigExport(held ? c.rows : wholeRows);
            runner.start("Estadisticas", none, [e, archivos](jobs::Job&) -> jobs::JobRunner::Deliver {
                const QStringList escritos = stats::escribir(e, archivos);
                return [escritos] { ui::current().message(escritos.join(',')); };
            });
        };
        cancelThenFinish(feedback, runner, scripted, "Estadisticas", exportar, c.holdMs,
                         QString("Exportando %1 (1 de 1)").arg(c.file), dir.path(), c.file);
        EXPECT_GT(QFile(archivos[0].path).size(), wholeRows);
    }
}

// The players page's "Exportar PDF" as its job: far more day-by-day lines than a player has, held past a
// second and cancelled, leave no file; left alone, the file is written whole from the values taken before.
TEST(LongWork, ACancelledDayByDayExportStopsSoonAndLeavesNoFile) {
    ScopedUi scripted;
    QWidget window;
    jobs::JobRunner runner;
    ui::JobFeedback feedback(runner, &window);
    const auto copiaDe = [](int rows) {
        QStandardItemModel grid(rows, 4);
        grid.setHorizontalHeaderLabels({"Fecha", "VB", "HITS", "AVG"});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                grid.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
        // Taken as the page takes it; the grid changing afterwards changes nothing of the file.
        league::DiaXdiaPdf copia = league::copiaDiaXdia(grid, {0, 2, 3}, "Uno, Ana", config::Settings());
        grid.clear();
        return copia;
    };
    const int wholeRows = 2000;
    QTemporaryDir dir;
    const QString path = dir.filePath("dia.pdf");
    const auto exportar = [&](bool held) {
        runner.start(
            "Jugadores", db::ConnectionSettings(),
            [copia = copiaDe(held ? 50000 : wholeRows), path](jobs::Job&) -> jobs::JobRunner::Deliver {
                league::exportarDiaXdia(copia, path);
                return [path] { ui::current().message(path); };
            });
    };
    cancelThenFinish(feedback, runner, scripted, "Jugadores", exportar, 1300, "Exportando dia.pdf",
                     dir.path(), "dia.pdf");
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Uno, Ana ( Numeritos BATEO Dia por Dia).PDF"))
        << printed.left(500).toStdString();
    const int last = wholeRows - 1;
    EXPECT_TRUE(printed.contains(QString::number(last * 10 + 2))) << "the last row";
    EXPECT_FALSE(printed.contains(QString::number(last * 10 + 1))) << "a column left out";
}

config::Settings withBackupFolder(const QString& folder) {
    config::Settings s;
    s.backupFolder = folder;
    return s;
}

// Statements running on the league's database on other connections than q's: the backup's, when it waits.
int running(db::Query& q) {
    q.setSql("SELECT COUNT(*) AS n FROM information_schema.processlist WHERE id <> CONNECTION_ID()"
             " AND db = DATABASE() AND command = 'Query'");
    q.open();
    return q.value("n").toInt();
}

TEST(LongWork, ABackupHeldByALockCancelsWithinASecondAndKeepsNoHalfFile) {
    QTemporaryDir root;
    LeagueFixture league("bklargo", withBackupFolder(root.path()));
    league.exec("INSERT INTO Equipos (Codigo, Nombre) VALUES ('01', 'Tigres'), ('02', 'Leones');");
    ScopedUi scripted;
    const login::LeagueContext context = league.context();
    TFrBackups dialog(context);
    dialog.XnombreLiga = QStringLiteral("Liga Larga");
    dialog.show();

    // Another user holds the teams.
    db::Connection other("Otro");
    other.setSettings(login::conexionDeTrabajo(context));
    db::Query q;
    q.setConnection(&other);
    q.setSql("LOCK TABLES Equipos WRITE");
    q.exec();

    Ticks ticks;
    EXPECT_FALSE(dialog.Btn_Cancelar->isEnabled());
    dialog.Btn_ExportExcelBat->click();
    EXPECT_TRUE(dialog.Btn_Cancelar->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.LB_Progreso->text().contains(": Equipos,"); }, 30000));
    const int before = ticks.count;
    QTest::qWait(600);
    EXPECT_GE(ticks.count - before, 6); // the window's loop went on meanwhile
    EXPECT_TRUE(dialog.running());
    EXPECT_FALSE(dialog.Btn_Salir->isEnabled());
    EXPECT_FALSE(dialog.Btn_ExportExcelBat->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::BusyCursor);
    EXPECT_EQ(running(q), 1);

    QElapsedTimer clock;
    clock.start();
    dialog.Btn_Cancelar->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.trabajos().threads() == 0; }, 10000));
    std::printf("cancelled in %lld ms\n", static_cast<long long>(clock.elapsed()));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(running(q), 0);
    EXPECT_FALSE(dialog.running());
    EXPECT_TRUE(dialog.Btn_Salir->isEnabled());
    EXPECT_TRUE(dialog.Btn_ExportExcelBat->isEnabled());
    EXPECT_FALSE(dialog.Btn_Cancelar->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog.LB_Progreso->text(), "Backup cancelado.");
    // The tables done before stay, each listed; nothing of the teams, no scratch file; no success.
    const QString folder = root.filePath("Liga Larga");
    const QStringList files = everything(folder);
    EXPECT_EQ(files.size(), dialog.Grid_TablasDB->rowCount());
    EXPECT_FALSE(files.contains("Equipos.xls"));
    for (const QString& f : files)
        EXPECT_TRUE(f.endsWith(".xls") && !f.startsWith('.')) << f.toStdString();
    EXPECT_FALSE(scripted.messages().contains("Backup Completado con Exito.!!!"));
    EXPECT_TRUE(scripted.errors().isEmpty()) << scripted.errors().join('|').toStdString();

    // The other user lets go: the next run copies every table, the teams too.
    q.setSql("UNLOCK TABLES");
    q.exec();
    scripted.clear();
    dialog.Btn_ExportExcelBat->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.running(); }, 60000));
    EXPECT_EQ(scripted.messages().last(), "Backup Completado con Exito.!!!");
    EXPECT_TRUE(everything(folder).contains("Equipos.xls"));
}

} // namespace
