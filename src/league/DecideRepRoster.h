#pragma once

#include "league/RepRosters.h"
#include "login/LeagueContext.h"
#include "reports/ShowReport.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

// "Decisión de Impresión": how the roster orders the players, by uniform number or by surname (neither
// box checked: by surname). Not modal; the boxes keep their state from one use to the next. "Ok." previews
// the roster of the teams between the two codes it was shown with, then closes the dialog.
class TFrDecideRepRoster : public QDialog {
    Q_OBJECT
public:
    explicit TFrDecideRepRoster(QWidget* parent = nullptr);

    QCheckBox* CheckBox_Numeros;
    QCheckBox* CheckBox_Apellidos;
    QPushButton* Button1; // "Ok."
    QPushButton* Button2; // "Cancelar"

    QString Xequipo_01;                 // lowest team code to include
    QString Xequipo_02;                 // highest team code to include
    login::LeagueRef league;            // the league printed for: its name, image folder and players
    reports::ShowReport mostrarReporte; // how the report runs and shows; the page sets it

    // Sets the fields and shows the dialog, not modal.
    void mostrar(login::LeagueRef liga, const QString& equipo01, const QString& equipo02);
    // What the roster prints with the fields and boxes as they are.
    RosterInput entrada() const;

    void CheckBox_NumerosClick();
    void CheckBox_ApellidosClick();
    void Button1Click();
    void Button2Click();
};
