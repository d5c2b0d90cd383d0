#pragma once

#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"
#include "schedule/NewSeries.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class JobFeedback;
}

// "Nueva Serie": a new series of the current year for a category and a series type, with the next free
// code proposed when the category is chosen.
class TFrNuevaSerie : public QDialog {
    Q_OBJECT
public:
    explicit TFrNuevaSerie(const login::LeagueContext& league, QWidget* parent = nullptr);
    TFrNuevaSerie(login::LeagueContext&&, QWidget* = nullptr) = delete; // it keeps a reference

    // Shows the dialog modally; true when a series was created.
    static bool mostrar(const login::LeagueContext& league);

    QComboBox* DBLookupComboBox1;  // categories
    QLineEdit* DBEdit1;            // the code, read-only
    QComboBox* DBLookupComboBox2;  // series types
    QLineEdit* DBEdit3;            // description
    QLineEdit* DBEdit4;            // dedicated to
    QPushButton* AdvSmoothButton3; // "Cancelar"
    QPushButton* Btn_CreaSerie;    // "Crear"

    bool creada = false;

    // Where "Crear" stores, off the window's thread: the dialog waits meanwhile, "Cancelar" past a second
    // (or closing the dialog) creates nothing.
    jobs::JobRunner trabajos;
    ui::JobFeedback* avisos;

    int run();
    void FormShow();
    void DBLookupComboBox1CloseUp();
    void Btn_CreaSerieClick();
    void AdvSmoothButton3Click();

    // The new series as the dialog shows it.
    schedule::NuevaSerie leer() const;

private:
    void proponer();

    const login::LeagueContext& league_; // modal: no league change while it is open
    QString propuesta_;                  // the description last proposed
};
