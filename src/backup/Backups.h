#pragma once

#include "backup/Backup.h"
#include "login/LeagueContext.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Backups": copies every table of the league's database to a spreadsheet file, into the backup folder
// of the settings, in a folder named after the league. The window stays responsive while it runs and
// shows table N of M and its rows; SALIR is the way out, and only when no backup runs.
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
    QLabel* Image_Dedo;

    void FormShow();
    void Btn_ExportExcelBatClick();
    void Btn_SalirClick();

    bool running() const { return running_; }

Q_SIGNALS:
    // Each step of a run, once the window shows it.
    void avance(const reports::BackupProgress& p);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void mostrar(const reports::BackupProgress& p);

    const login::LeagueContext& league_; // modal: no league change while it is open
    bool running_ = false;
};
