#pragma once

#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "reports/Pagina.h"
#include "schedule/CalendarData.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;
namespace db {
class QueryModel;
}

// The "CALENDARIO (SERIE)" sheet of the statistics page: the games of the selected series and category,
// the calendar report and the calendar maintenance. It follows the program's selection.
class TabCalendario : public QWidget, public reports::Pagina {
    Q_OBJECT
public:
    explicit TabCalendario(league::SeleccionActual& seleccion, QWidget* parent = nullptr);

    schedule::CalendarData datos;

    QLabel* DBText4; // the series description
    QLabel* DBText5; // the category description
    QTableView* DBAdvGrid4;
    QPushButton* Btn_ReporteCalendario;
    QPushButton* Btn_AgregaCalendario;

    // A league was connected: nothing of the previous one stays on the sheet.
    void abrirLiga(login::LeagueRef league) override;

    // Reads the games of the selected series and category again (a selection changed, the sheet shown: a
    // sheet shows also when the page holding it comes to the front, so it answers its own show event).
    void Tab_CalendarioShow();
    void Btn_ReporteCalendarioClick();
    // Opens the maintenance of the selected series' calendar; the grid shows what was stored.
    void Btn_AgregaCalendarioClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void vaciar();

    league::SeleccionActual& seleccion_;
    login::LeagueRef league_;
    db::QueryModel* model_;
};
