#pragma once

#include "stats/StatsData.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TDMtablas;
namespace ui {
class FilterGrid;
}

// The "Estadisticas" page: category, year, series and view, and the season batting and pitching
// tables of the chosen category. The results, standings and calendar sheets of other subsystems are
// added with addSheet() and follow the selection through the signals.
class TabEstadisticas : public QWidget {
    Q_OBJECT
public:
    explicit TabEstadisticas(TDMtablas& dm, QWidget* parent = nullptr);

    stats::StatsData datos;

    QComboBox* CB_CATEGORIAS02;
    QTableView* GRID_YEARS;
    QTableView* Grid_SERIES;
    QComboBox* ComboBox_Year_Serie;
    QSpinBox* SpinEdit1;
    QPushButton* Btn_Estadisticas;
    QPushButton* Btn_ExportarPDF;
    QPushButton* Btn_ReporteTop;
    QPushButton* Btn_Defensiva;
    QPushButton* Btn_Backup;
    QPushButton* Btn_Ofensiva;
    QPushButton* Btn_NuevaSerie;
    QPushButton* Btn_ExportarExcel;
    QTabWidget* PageControl_BateoYpicheo;
    QWidget* TAB_EST_BATEO;
    QWidget* TAB_EST_PICHEO;
    ui::FilterGrid* Grid_EstadisticasBATEO;
    ui::FilterGrid* Grid_EstadisticasPICHEO;

    // The current selection as the handlers read it. Throws when the category text has no number.
    stats::Seleccion seleccion() const;

    void Tab_EstadisticasShow();
    void CB_CATEGORIAS02Change();
    void GRID_YEARSClickCell(int row);
    void Grid_SERIESClickCell(int row);
    void Grid_SERIESCanClickCell();
    void Btn_EstadisticasClick();
    void TAB_EST_BATEOShow();

    void addSheet(QWidget* sheet, const QString& caption);

Q_SIGNALS:
    // After the page's own reloads, in the order the handlers run them.
    void categoriaCambiada(const stats::Seleccion& s);   // results, divisions, standings
    void yearCambiado(const stats::Seleccion& s);        // results
    void serieCambiada(const stats::Seleccion& s);       // results, standings, calendar
    void serieAntesDeCambiar(const stats::Seleccion& s); // calendar

private:
    void showGrids(stats::Vista vista);
    stats::Seleccion periodo() const; // selection without the category number

    db::QueryModel* yearsModel_;
    db::QueryModel* seriesModel_;
    QVector<db::QueryModel*> bateoModels_; // by view: year, series
    QVector<db::QueryModel*> picheoModels_;
    bool computing_ = false;
};
