// The backup dialog: its messages in order, SALIR and the pointing hand, the progress it shows.
#include "backup/Backups.h"
#include "platform/db/WorkInProgress.h"
#include "support/LeagueFixture.h"
#include "support/ScopedUi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString PulseOk =
    QStringLiteral("Pulse OK... Y por favor espere hasta que salga el mensaje del Backup Completado.!!!");
const QString Completado = QStringLiteral("Backup Completado con Exito.!!!");

// Only the backup folder is set; every other setting keeps its default.
config::Settings withBackupFolder(const QString& folder) {
    config::Settings s;
    s.backupFolder = folder;
    return s;
}

// Counts tables and views in the connection's current database; returns -1 if the query fails.
int tableCount(db::Connection& c) {
    QSqlQuery q(c.database());
    q.exec("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()");
    return q.next() ? q.value(0).toInt() : -1;
}

// What the window showed at each step of a run.
struct Seen {
    bool salirEnabled = true;
    bool startEnabled = true;
    bool handVisible = true;
    // Holds db::WorkInProgress::active(), which must be true during every step of a run.
    bool keepAliveOff = false;
};

} // namespace

TEST(BackupDialog, MessagesInOrderSalirOffDuringTheRunAndTheHandAtTheEnd) {
    QTemporaryDir root;
    LeagueFixture league("bkdialog", withBackupFolder(root.filePath("KELMARO-BACKUP")));
    league.exec("INSERT INTO Tipos_Series VALUES ('01', 'Regular'), ('02', 'Final');");
    const int tables = tableCount(*league.connection);
    ASSERT_GT(tables, 10);

    // scripted collects the messages and errors the dialog raises, so they can be compared after
    // each click.
    ScopedUi scripted;
    const login::LeagueContext context = league.context();
    TFrBackups dialog(context);
    dialog.XnombreLiga = QStringLiteral("Liga de Prueba");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Backups");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.Image_Dedo->isHidden());
    EXPECT_EQ(dialog.Btn_ExportExcelBat->text(), "REALIZAR EL BACKUP");
    EXPECT_EQ(dialog.Btn_Salir->text(), "SALIR");

    QList<reports::BackupProgress> steps;
    QList<Seen> seen;
    // Runs for every progress step while the click is still inside the backup. It records how the
    // buttons, the hand and the work-in-progress flag look at that moment.
    QObject::connect(&dialog, &TFrBackups::avance, [&](const reports::BackupProgress& p) {
        steps << p;
        seen << Seen{dialog.Btn_Salir->isEnabled(), dialog.Btn_ExportExcelBat->isEnabled(),
                     dialog.Image_Dedo->isVisible(), db::WorkInProgress::active()};
        // A way out while a table is copied is refused.
        EXPECT_FALSE(dialog.close());
    });

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 2)
            league.exec("INSERT INTO Equipos (Codigo, Nombre, Logo) VALUES ('01', 'Tigres', X'89504E470D0A');");
        // Cleared on every run, so each run's checks see only that run's messages and steps.
        scripted.clear();
        steps.clear();
        seen.clear();
        // The checks right after the click expect the backup to have finished by the time click()
        // returns.
        dialog.Btn_ExportExcelBat->click();

        const QString folder = QDir::toNativeSeparators(root.filePath("KELMARO-BACKUP/Liga de Prueba") + "/");
        // The second run has a team logo: the closing message says it went to a file of its own.
        const QString withLogo = Completado + "\nValores guardados enteros en archivos aparte porque no caben "
                                              "en una celda: 1. Estan en las carpetas <tabla>_archivos; la "
                                              "celda dice el nombre del archivo.";
        // The folder message appears only on the first run, when the folder is created.
        const QStringList expected =
            run == 1 ? QStringList{"El Backup estara en la carpeta: " + folder, PulseOk, Completado}
                     : QStringList{PulseOk, withLogo}; // the folder is there already
        EXPECT_EQ(scripted.messages(), expected);
        EXPECT_TRUE(scripted.errors().isEmpty());

        ASSERT_EQ(steps.size(), seen.size());
        // Two steps per table plus at least one more.
        ASSERT_GE(steps.size(), 1 + 2 * tables);
        for (const Seen& s : seen) {
            EXPECT_FALSE(s.salirEnabled);
            EXPECT_FALSE(s.startEnabled);
            EXPECT_FALSE(s.handVisible);
            EXPECT_TRUE(s.keepAliveOff);
        }
        EXPECT_TRUE(dialog.Btn_Salir->isEnabled());
        EXPECT_TRUE(dialog.Btn_ExportExcelBat->isEnabled());
        EXPECT_TRUE(dialog.Image_Dedo->isVisible());
        EXPECT_FALSE(dialog.running());
        EXPECT_FALSE(db::WorkInProgress::active());

        // Every table listed with its rows; the last step's text stays.
        ASSERT_EQ(dialog.Grid_TablasDB->rowCount(), tables);
        const QList<QTableWidgetItem*> tiposSeries =
            dialog.Grid_TablasDB->findItems("Tipos_Series", Qt::MatchExactly);
        ASSERT_EQ(tiposSeries.size(), 1);
        // Tipos_Series shows its two rows in the grid's second column.
        EXPECT_EQ(dialog.Grid_TablasDB->item(tiposSeries[0]->row(), 1)->text(), "2");
        EXPECT_EQ(dialog.Barra_Progreso->value(), tables);
        // The label keeps the last step's text, "Tabla N de N: " with N equal to the table count.
        EXPECT_TRUE(dialog.LB_Progreso->text().startsWith(QStringLiteral("Tabla %1 de %1: ").arg(tables)))
            << dialog.LB_Progreso->text().toStdString();
        // One file per table. The logo's file sits in a subfolder, which QDir::Files does not
        // count.
        EXPECT_EQ(QDir(root.filePath("KELMARO-BACKUP/Liga de Prueba")).entryList(QDir::Files).size(), tables);
    }

    dialog.Btn_Salir->click();
    EXPECT_FALSE(dialog.isVisible());
    // SALIR closes the dialog as accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A table whose file cannot be written stops the run there with its text: no success message, no hand,
// SALIR enabled again, the files written before it stay.
TEST(BackupDialog, AnErrorStopsAtThatTableAndGivesSalirBack) {
    QTemporaryDir root;
    LeagueFixture league("bkdialogerr", withBackupFolder(root.path()));
    const QString folder = root.filePath("Liga de Prueba");
    // A directory named Equipos.xls takes the file's place, so writing that table's file fails.
    ASSERT_TRUE(QDir().mkpath(folder + "/Equipos.xls")); // a folder where the file should go

    ScopedUi scripted;
    const login::LeagueContext context = league.context();
    TFrBackups dialog(context);
    dialog.XnombreLiga = QStringLiteral("Liga de Prueba");
    dialog.show();
    dialog.Btn_ExportExcelBat->click();

    // The folder already exists, so there is no folder message, and the error means no completion
    // message either.
    EXPECT_EQ(scripted.messages(), QStringList{PulseOk});
    ASSERT_EQ(scripted.errors().size(), 1);
    EXPECT_TRUE(scripted.errors()[0].startsWith("Backup detenido en la tabla Equipos: "))
        << scripted.errors()[0].toStdString();
    EXPECT_TRUE(dialog.Btn_Salir->isEnabled());
    EXPECT_TRUE(dialog.Image_Dedo->isHidden());
    EXPECT_FALSE(db::WorkInProgress::active());
    QStringList written = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(written.size(), dialog.Grid_TablasDB->rowCount());
    // The failed table has no file; the other files written stay in the folder.
    EXPECT_FALSE(written.contains("Equipos.xls"));
}
