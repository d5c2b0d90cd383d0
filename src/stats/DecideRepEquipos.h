#pragma once

#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "reports/ReportTable.h"
#include "reports/ShowReport.h"
#include "stats/TeamReports.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableView;
namespace db {
class QueryModel;
}

// The options of a team report: every team of the category, or the one chosen in the grid. "Ok." shows
// the report and leaves the dialog open for another choice; "Todos los Equipos" keeps its state from one
// use to the next, as the dialog lives as long as its page.
class TFrDecideRepEquipos : public QDialog {
    Q_OBJECT
public:
    // What sets the two dialogs apart.
    struct Parametros {
        QString caption;
        reports::ReportRun run; // the report's run in the table of reports
        bool mensajeAno;        // "X_Categoria YEAR: " before a report by year
    };

    TFrDecideRepEquipos(Parametros parametros, QWidget* parent);

    stats::EquiposData datos;
    QCheckBox* CheckBox1;
    QTableView* DBGrid1;
    QPushButton* Btn_Reporte;
    QPushButton* Btn_Salir;
    QString Xequipo01; // the range of team codes the report prints
    QString Xequipo02;

    // Shows the dialog modally for this league and selection; a selection without a category, series or
    // year gets its message and no dialog.
    void mostrar(login::LeagueRef league, const league::Seleccion& s);
    reports::ShowReport mostrarReporte; // how the report runs and shows; the page sets it

    void FormShow();
    // The team-choice rule, the same after a move in the grid and after a click on the check box.
    void QryEquiposAfterScroll();
    void CheckBox1Click() { QryEquiposAfterScroll(); }
    void Btn_ReporteClick();
    void Btn_SalirClick() { reject(); }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Parametros parametros_;
    login::LeagueRef league_;
    league::Seleccion seleccion_;
    db::QueryModel* model_;
};

class TFrDecideRepOfensiva : public TFrDecideRepEquipos {
public:
    explicit TFrDecideRepOfensiva(QWidget* parent = nullptr);
};

class TFrDecideRepDEFENSIVA : public TFrDecideRepEquipos {
public:
    explicit TFrDecideRepDEFENSIVA(QWidget* parent = nullptr);
};
