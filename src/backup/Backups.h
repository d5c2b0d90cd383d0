#pragma once

#include "backup/Backup.h"
#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Backups": copies every table of the league's database to a spreadsheet file, into the backup folder
// of the settings, in a folder named after the league. The copy runs as a job on a connection of its own:
// the window keeps painting and shows table N of M and its rows; "Cancelar" stops the statement under
// way and keeps no half file; SALIR is the way out, and only when no backup runs.
class TFrBackups : public QDialog {
    Q_OBJECT
public:
    explicit TFrBackups(const login::LeagueContext& league, QWidget* parent = nullptr);
    TFrBackups(login::LeagueContext&&, QWidget* = nullptr) = delete; // it keeps a reference

    QString XnombreLiga; // the league's folder inside the backup folder

    QLabel* Panel_Titulo;
    QPlainTextEdit* Memo_Backup;
    QTableWidget* Grid_TablasDB; // the tables copied so far, with their rows
    QLabel* LB_Progreso;         // table N of M, rows
    QProgressBar* Barra_Progreso;
    QPushButton* Btn_ExportExcelBat;
    QPushButton* Btn_Salir;
    QPushButton* Btn_Cancelar; // enabled while a backup runs
    QLabel* Image_Dedo;

    void FormShow();
    void Btn_ExportExcelBatClick();
    void Btn_SalirClick();
    void Btn_CancelarClick();

    bool running() const { return running_; }
    const jobs::JobRunner& trabajos() const { return trabajos_; }

Q_SIGNALS:
    // Each step of a run, once the window shows it.
    void avance(const reports::BackupProgress& p);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void mostrar(const reports::BackupProgress& p);
    void terminado(); // the run ended: done, failed or cancelled

    const login::LeagueContext& league_; // modal: no league change while it is open
    bool running_ = false;
    int corrida_ = 0;               // the run under way
    bool avisando_ = false;         // the messages of the run's start are up
    std::function<void()> alFinal_; // the run's end, held until they are closed
    jobs::JobRunner trabajos_;      // last: it stops the run before the rest of the window goes
};
