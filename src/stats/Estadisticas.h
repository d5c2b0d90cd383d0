#pragma once

#include "league/Lookup.h"
#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/jobs/JobRunner.h"
#include "reports/Pagina.h"
#include "stats/StatsData.h"
#include "stats/StatsExport.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TFrDecideRepOfensiva;
class TFrDecideRepDEFENSIVA;
namespace ui {
class FilterGrid;
}

// The "Estadisticas" page: category, year, series and view, and the season batting and pitching
// tables of the chosen category. It writes the program's selection; the results, standings and calendar
// sheets of other subsystems are added with addSheet() and follow the selection's signals.
class TabEstadisticas : public QWidget, public reports::Pagina {
    Q_OBJECT
public:
    explicit TabEstadisticas(league::SeleccionActual& seleccion, QWidget* parent = nullptr);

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
    QPushButton* Btn_PublicarWeb;
    QProgressBar* Barra_Publicar; // hidden until the site is being published
    QTabWidget* PageControl_BateoYpicheo;
    QWidget* TAB_EST_BATEO;
    QWidget* TAB_EST_PICHEO;
    ui::FilterGrid* Grid_EstadisticasBATEO;
    ui::FilterGrid* Grid_EstadisticasPICHEO;

    // The current selection as the handlers read it.
    const league::Seleccion& seleccion() const { return seleccion_.valor(); }

    // A league was connected: its categories, and the years and series of the first one.
    void abrirLiga(login::LeagueRef league) override;
    void mostrada() override { Tab_EstadisticasShow(); }
    QTabWidget* hojas() override { return PageControl_BateoYpicheo; }
    const login::LeagueContext& league() const { return *league_; }

    // Where the statistics are computed off the window's thread; without one (tests), on it.
    jobs::JobRunner* trabajos = nullptr;
    void Tab_EstadisticasShow();
    void CB_CATEGORIAS02Change();
    void GRID_YEARSClickCell(int row);
    void Grid_SERIESClickCell(int row);
    void Btn_EstadisticasClick();
    void Btn_ReporteClick();
    void TAB_EST_BATEOShow();
    void Btn_OfensivaClick();
    void Btn_DefensivaClick();
    // The team reports' option dialogs, made on first use and kept with their options.
    TFrDecideRepOfensiva* FrDecideRepOfensiva = nullptr;
    TFrDecideRepDEFENSIVA* FrDecideRepDEFENSIVA = nullptr;
    void Btn_ExportarPDFClick();
    void Btn_ExportExcelBatClick();
    void Btn_BackupClick();
    // The league's web site of the chosen category and series.
    void Btn_PublicarWebClick();

    void addSheet(QWidget* sheet, const QString& caption);
    // The league's series changed (a new one): the years and series again, the newest chosen.
    void seriesCambiadas();

private:
    void showGrids(stats::Vista vista);
    // Writes the files chosen, as a job when the page has a runner; then mensaje's words, if any.
    void exportar(const stats::Exportacion& e, const QList<stats::Archivo>& archivos,
                  const std::function<QString(const QStringList&)>& mensaje);
    // Batting and pitching of s, as a job when the page has a runner.
    void calcular(const league::Seleccion& s, bool setCategoria);
    void cargarCategorias();
    void cargarPeriodos(); // years and series of the category shown, newest first
    void elegirCategoria();
    // What the boxes hold: the category chosen (none: code 0) and the view, as the items' data.
    league::Categoria categoriaElegida() const;
    league::Vista vistaElegida() const;

    league::SeleccionActual& seleccion_;
    login::LeagueRef league_;
    bool hayLiga_ = false;
    QVector<league::Categoria> categorias_; // the category box's items, in its order

    db::QueryModel* yearsModel_;
    db::QueryModel* seriesModel_;
    QVector<db::QueryModel*> bateoModels_; // by view: year, series
    QVector<db::QueryModel*> picheoModels_;
    bool computing_ = false;
};
