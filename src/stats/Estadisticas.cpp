/*
 * A page for general statistics. A category combo and year and series grids choose what to
 * compute; the batting and pitching rows go into datos and are shown through filter grids, by year
 * or by series. The page also opens team reports, exports, backups and web publication. The shared
 * seleccion_, held by reference, is kept in step as category, year, series, view and top count
 * change. abrirLiga must run before any handler that uses league_, and several handlers check
 * hayLiga_ first. When trabajos is set, computing, exporting and publishing run as jobs on a
 * connection of their own and return a closure that updates the page; otherwise they run inline.
 */
#include "stats/Estadisticas.h"

#include "login/JobLeague.h"
#include "stats/DecideRepEquipos.h"

#include "platform/ui/Grids.h"

#include "backup/Backups.h"
#include "league/BarraProgreso.h"
#include "league/Lookup.h"
#include "platform/db/WorkInProgress.h"
#include "platform/ui/FilterGrid.h"
#include "platform/ui/Ui.h"
#include "site/Publish.h"
#include "stats/StatsExportDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace stats;

namespace {

// The files of a publication sent so far, as the step of its job.
class PasosDePublicacion : public reports::UploadProgress {
public:
    explicit PasosDePublicacion(jobs::Job& job) : job_(job) {}
    // A job has no bar to show or hide, so visibility is ignored.
    void setVisible(bool) override {}
    // The maximum is kept only for the text of later steps.
    void setMaximum(int maximum) override { maximum_ = maximum; }
    void setValue(int value) override {
        // After setMaximum(12), setValue(3) gives the step "Publicando el sitio web: 3 de 12
        // archivos"; a value that comes before any maximum shows "de 0".
        job_.step(QStringLiteral("Publicando el sitio web: %1 de %2 archivos").arg(value).arg(maximum_));
    }

private:
    // A reference, so the job must outlive this object; it is only built inside the job's own
    // function.
    jobs::Job& job_;
    int maximum_ = 0;
};

QTableView* listGrid(const QString& name) {
    QTableView* grid = ui::readOnlyGrid(name);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QPushButton* button(const QString& name, const QString& caption, bool later = false) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    if (later) {
        b->setEnabled(false); // its report is not part of this version yet
        b->setToolTip(QStringLiteral("Disponible proximamente"));
    }
    return b;
}

// The grids' rows as they show, what the column filters keep.
Exportacion exportacion(const TabEstadisticas& page) {
    // Starts from the empty export for the league and selection, then fills bateo and pitcheo from
    // the grids' models, limited to the columns ui::visibleColumns reports.
    Exportacion e = exportacionVacia(page.league(), page.seleccion());
    e.bateo =
        tablaDe(*page.Grid_EstadisticasBATEO->model(), ui::visibleColumns(*page.Grid_EstadisticasBATEO));
    e.picheo =
        tablaDe(*page.Grid_EstadisticasPICHEO->model(), ui::visibleColumns(*page.Grid_EstadisticasPICHEO));
    return e;
}

void select(QTableView* grid, int row) {
    // Without a model or with an out-of-range row nothing is selected; for example, row 0 of an
    // empty list does nothing.
    if (grid->model() && row >= 0 && row < grid->model()->rowCount())
        grid->setCurrentIndex(grid->model()->index(row, 0));
}
} // namespace

TabEstadisticas::TabEstadisticas(league::SeleccionActual& seleccion, QWidget* parent)
    : QWidget(parent), seleccion_(seleccion) {
    setObjectName(QStringLiteral("Tab_EstadisticasGenerales"));
    auto* heading = new QLabel(QStringLiteral("E S T A D I S T I C A S     G E N  E R A L E S"));
    heading->setObjectName(QStringLiteral("Panel_EstadisticasGenerales"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);

    // Left column: years, category, series.
    auto* boxYears = new QGroupBox(QStringLiteral("Años "));
    GRID_YEARS = listGrid(QStringLiteral("GRID_YEARS"));
    yearsModel_ =
        new db::QueryModel(datos.QryYears, {{QStringLiteral("year"), QStringLiteral("Años")}}, this);
    GRID_YEARS->setModel(yearsModel_);
    (new QVBoxLayout(boxYears))->addWidget(GRID_YEARS);

    auto* boxOptions = new QGroupBox(QStringLiteral("Opciones"));
    CB_CATEGORIAS02 = new QComboBox;
    CB_CATEGORIAS02->setObjectName(QStringLiteral("CB_CATEGORIAS02"));
    (new QVBoxLayout(boxOptions))->addWidget(CB_CATEGORIAS02);

    auto* boxSeries = new QGroupBox(QStringLiteral("Series"));
    Grid_SERIES = listGrid(QStringLiteral("Grid_SERIES"));
    seriesModel_ =
        new db::QueryModel(datos.QrySeries, {{QStringLiteral("Serie"), QStringLiteral("Series")}}, this);
    Grid_SERIES->setModel(seriesModel_);
    Btn_NuevaSerie = button(QStringLiteral("Btn_NuevaSerie"), QStringLiteral("Nueva Serie"));
    auto* seriesLayout = new QVBoxLayout(boxSeries);
    seriesLayout->addWidget(Grid_SERIES);
    seriesLayout->addWidget(Btn_NuevaSerie);

    auto* left = new QVBoxLayout;
    left->addWidget(boxYears, 1);
    left->addWidget(boxOptions);
    left->addWidget(boxSeries, 2);

    // Right: batting and pitching sheets, then the sheets other subsystems add.
    PageControl_BateoYpicheo = new QTabWidget;
    PageControl_BateoYpicheo->setObjectName(QStringLiteral("PageControl_BateoYpicheo"));
    TAB_EST_BATEO = new QWidget;
    TAB_EST_BATEO->setObjectName(QStringLiteral("TAB_EST_BATEO"));
    Grid_EstadisticasBATEO = new ui::FilterGrid;
    Grid_EstadisticasBATEO->setObjectName(QStringLiteral("Grid_EstadisticasBATEO"));
    auto* bateoPanel = new QGroupBox(QStringLiteral("Estadisticas de Bateo"));
    Btn_ExportarExcel = button(QStringLiteral("Btn_ExportarExcel"), QStringLiteral("Exportar a Excel"));
    (new QHBoxLayout(bateoPanel))->addWidget(Btn_ExportarExcel);
    auto* bateoLayout = new QVBoxLayout(TAB_EST_BATEO);
    bateoLayout->addWidget(Grid_EstadisticasBATEO, 1);
    bateoLayout->addWidget(bateoPanel);
    TAB_EST_PICHEO = new QWidget;
    TAB_EST_PICHEO->setObjectName(QStringLiteral("TAB_EST_PICHEO"));
    Grid_EstadisticasPICHEO = new ui::FilterGrid;
    Grid_EstadisticasPICHEO->setObjectName(QStringLiteral("Grid_EstadisticasPICHEO"));
    (new QVBoxLayout(TAB_EST_PICHEO))->addWidget(Grid_EstadisticasPICHEO);
    PageControl_BateoYpicheo->addTab(TAB_EST_BATEO, QStringLiteral("BATEO"));
    PageControl_BateoYpicheo->addTab(TAB_EST_PICHEO, QStringLiteral("PICHEO"));

    // The loop order makes index 0 the year models and index 1 the series models, the mapping
    // showGrids relies on. Pitching columns start in thirds until abrirLiga sets them from the
    // league's innings setting.
    for (Vista v : {Vista::Ano, Vista::Serie}) {
        bateoModels_ << new db::QueryModel(datos.bateo(v), columnasBateo(), this);
        picheoModels_ << new db::QueryModel(datos.picheo(v), columnasPicheo(config::InningsDisplay::Thirds),
                                            this);
    }
    // Starts on the series view, which matches the combo's index 1 set below.
    showGrids(Vista::Serie);

    // Bottom bar.
    ComboBox_Year_Serie = new QComboBox;
    ComboBox_Year_Serie->setObjectName(QStringLiteral("ComboBox_Year_Serie"));
    ComboBox_Year_Serie->addItem(QStringLiteral("Año"), QVariant::fromValue(Vista::Ano));
    ComboBox_Year_Serie->addItem(QStringLiteral("Serie"), QVariant::fromValue(Vista::Serie));
    ComboBox_Year_Serie->setCurrentIndex(1);
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The number of leaders per category for the top report, 1 to 10 and 5 by default; abrirLiga
    // passes it to the selection.
    SpinEdit1->setRange(1, 10);
    SpinEdit1->setValue(5);
    Btn_ExportarPDF = button(QStringLiteral("Btn_ExportarPDF"), QStringLiteral("Exportar a PDF"));
    Btn_Estadisticas = button(QStringLiteral("Btn_Estadisticas"), QStringLiteral("Ver Estadisticas"));
    Btn_ReporteTop = button(QStringLiteral("Btn_ReporteTop"), QStringLiteral("Ver Reporte Top"));
    Btn_Defensiva = button(QStringLiteral("Btn_Defensiva"), QStringLiteral("Defensiva por Equipos"));
    Btn_Backup = button(QStringLiteral("Btn_Backup"), QStringLiteral("HACER BACKUP"));
    Btn_Ofensiva = button(QStringLiteral("Btn_Ofensiva"), QStringLiteral("Ofensiva por Equipos"));
    Btn_PublicarWeb = button(QStringLiteral("Btn_PublicarWeb"), QStringLiteral("Publicar en la Web"));
    Barra_Publicar = new QProgressBar;
    Barra_Publicar->setObjectName(QStringLiteral("Barra_Publicar"));
    // Hidden until a publication uses it.
    Barra_Publicar->setVisible(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Ver Por:")));
    bar->addWidget(ComboBox_Year_Serie);
    bar->addWidget(SpinEdit1);
    for (QPushButton* b : {Btn_ExportarPDF, Btn_Estadisticas, Btn_ReporteTop, Btn_Defensiva, Btn_Backup,
                           Btn_Ofensiva, Btn_PublicarWeb})
        bar->addWidget(b);
    bar->addWidget(Barra_Publicar);
    bar->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(PageControl_BateoYpicheo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addLayout(bar);

    ui::connectGuarded(CB_CATEGORIAS02, &QComboBox::activated, this, &TabEstadisticas::CB_CATEGORIAS02Change);
    ui::connectGuarded(GRID_YEARS, &QTableView::clicked, this,
                       [this](const QModelIndex& i) { GRID_YEARSClickCell(i.row()); });
    ui::connectGuarded(Grid_SERIES, &QTableView::clicked, this,
                       [this](const QModelIndex& i) { Grid_SERIESClickCell(i.row()); });
    ui::connectGuarded(Btn_Estadisticas, &QPushButton::clicked, this,
                       &TabEstadisticas::Btn_EstadisticasClick);
    ui::connectGuarded(Btn_Ofensiva, &QPushButton::clicked, this, &TabEstadisticas::Btn_OfensivaClick);
    ui::connectGuarded(Btn_Defensiva, &QPushButton::clicked, this, &TabEstadisticas::Btn_DefensivaClick);
    ui::connectGuarded(Btn_ReporteTop, &QPushButton::clicked, this, &TabEstadisticas::Btn_ReporteClick);
    ui::connectGuarded(Btn_ExportarPDF, &QPushButton::clicked, this, &TabEstadisticas::Btn_ExportarPDFClick);
    ui::connectGuarded(Btn_ExportarExcel, &QPushButton::clicked, this,
                       &TabEstadisticas::Btn_ExportExcelBatClick);
    ui::connectGuarded(Btn_Backup, &QPushButton::clicked, this, &TabEstadisticas::Btn_BackupClick);
    ui::connectGuarded(Btn_PublicarWeb, &QPushButton::clicked, this, &TabEstadisticas::Btn_PublicarWebClick);
    // A change of view or top count only updates the selection; the grids switch the next time
    // statistics are computed or a sheet is shown.
    connect(ComboBox_Year_Serie, &QComboBox::currentIndexChanged, this,
            [this] { seleccion_.setVista(vistaElegida()); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int top) { seleccion_.setTop(top); });
    ui::connectGuarded(PageControl_BateoYpicheo, &QTabWidget::currentChanged, this, [this](int index) {
        // Only the batting and pitching sheets, indexes 0 and 1, trigger a computation; sheets
        // added later start at index 2. computing_ is set while Btn_EstadisticasClick switches
        // sheets itself, so that switch does not compute too.
        if (!computing_ && (index == 0 || index == 1))
            TAB_EST_BATEOShow();
    });
}

void TabEstadisticas::addSheet(QWidget* sheet, const QString& caption) {
    // Added sheets follow BATEO and PICHEO, so their indexes start at 2.
    PageControl_BateoYpicheo->addTab(sheet, caption);
}

void TabEstadisticas::abrirLiga(login::LeagueRef league) {
    // The order matters. Pitching columns follow the league's innings display, and the selection
    // takes the view and top from the controls. datos is emptied and the grids reloaded empty,
    // then categories and periods are loaded. Only then does the chosen category go to the
    // selection, with the year and series that cargarPeriodos left current.
    league_ = std::move(league);
    hayLiga_ = true;
    for (db::QueryModel* m : picheoModels_)
        m->setColumns(columnasPicheo(league_->settings.innings));
    seleccion_.setVista(vistaElegida());
    seleccion_.setTop(SpinEdit1->value());
    datos.vaciar();
    showGrids(seleccion_.valor().vista);
    cargarCategorias();
    cargarPeriodos();
    elegirCategoria();
}

void TabEstadisticas::cargarCategorias() {
    // Read before the combo is cleared, since clear resets its current index.
    const int actual = categoriaElegida().codigo;
    categorias_ = league::Lookup(*league_).categorias();
    CB_CATEGORIAS02->clear();
    for (const league::Categoria& c : categorias_)
        CB_CATEGORIAS02->addItem(league::textoCategoria(c), c.codigo);
    const int index = CB_CATEGORIAS02->findData(actual);
    // The previous category stays chosen if it is still in the list; otherwise the first one is
    // chosen, or -1 on an empty list. If code 3 sits at index 2 in the new list, index 2 is
    // chosen.
    CB_CATEGORIAS02->setCurrentIndex(index >= 0 ? index : (CB_CATEGORIAS02->count() > 0 ? 0 : -1));
}

void TabEstadisticas::cargarPeriodos() {
    // Years are reloaded first because the series query depends on the current year.
    datos.recargarYears(*league_);
    yearsModel_->reload();
    select(GRID_YEARS, 0);
    datos.recargarSeries(*league_, datos.yearActual());
    seriesModel_->reload();
    select(Grid_SERIES, 0);
}

void TabEstadisticas::elegirCategoria() {
    const league::Categoria c = categoriaElegida();
    // The year and series passed are the queries' current records, so the periods must be loaded
    // before this call.
    seleccion_.cambiarCategoria(c.codigo, c.descripcion, datos.yearActual(), datos.serieActual(),
                                datos.descripcionSerieActual());
}

void TabEstadisticas::seriesCambiadas() {
    // Without an open league there are no periods to reload.
    if (!hayLiga_)
        return;
    cargarPeriodos();
    elegirCategoria();
}

void TabEstadisticas::Tab_EstadisticasShow() {
    // The list follows the league's categories; the one chosen stays chosen.
    if (hayLiga_)
        cargarCategorias();
}

void TabEstadisticas::CB_CATEGORIAS02Change() {
    // The code is padded to two digits, so code 7 shows as "07"; the periods are then reloaded for
    // the new category.
    ui::current().message(
        QStringLiteral("Codigo Categoaria: %1").arg(categoriaElegida().codigo, 2, 10, QLatin1Char('0')));
    cargarPeriodos();
    elegirCategoria();
}

void TabEstadisticas::GRID_YEARSClickCell(int row) {
    // The query's record is moved first, so yearActual reads the clicked year and the series
    // reload for it. The selection then gets that year with the first series of the new list.
    datos.QryYears.setRecNo(row);
    datos.recargarSeries(*league_, datos.yearActual());
    seriesModel_->reload();
    select(Grid_SERIES, 0);
    seleccion_.cambiarYear(datos.yearActual(), datos.serieActual(), datos.descripcionSerieActual());
}

// The calendar follows the selection's serieAntesDeCambiar, which cambiarSerie signals first.
void TabEstadisticas::Grid_SERIESClickCell(int row) {
    // The record is moved first so serieActual and its description read the clicked row.
    datos.QrySeries.setRecNo(row);
    seleccion_.cambiarSerie(datos.serieActual(), datos.descripcionSerieActual());
}

league::Categoria TabEstadisticas::categoriaElegida() const {
    // value gives a default Categoria when the index is -1, as with an empty combo.
    return categorias_.value(CB_CATEGORIAS02->currentIndex());
}

Vista TabEstadisticas::vistaElegida() const {
    // The item data holds a Vista, stored with QVariant::fromValue in the constructor.
    return ComboBox_Year_Serie->currentData().value<Vista>();
}

void TabEstadisticas::showGrids(Vista vista) {
    // Index 0 is the year view and 1 the series view. Both models are reloaded, but a source model
    // is only set again when it differs from the one the filter grid already has.
    const int i = vista == Vista::Ano ? 0 : 1;
    bateoModels_[i]->reload();
    picheoModels_[i]->reload();
    if (Grid_EstadisticasBATEO->filterModel()->sourceModel() != bateoModels_[i])
        Grid_EstadisticasBATEO->setSourceModel(bateoModels_[i]);
    if (Grid_EstadisticasPICHEO->filterModel()->sourceModel() != picheoModels_[i])
        Grid_EstadisticasPICHEO->setSourceModel(picheoModels_[i]);
}

void TabEstadisticas::Btn_EstadisticasClick() {
    // The flag is set around the switch to the batting sheet so currentChanged does not start a
    // second computation.
    computing_ = true;
    PageControl_BateoYpicheo->setCurrentIndex(0);
    computing_ = false;
    const Seleccion& s = seleccion();
    // A selection by year needs a year and one by series needs a series. Without them, or without
    // a category, the grids are emptied and a message says what is missing.
    if (!s.hayCategoria() || (s.porAno() ? s.year.isEmpty() : s.serie.isEmpty())) {
        datos.vaciar();
        showGrids(s.vista);
        ui::current().message(!s.hayCategoria() ? QStringLiteral("Seleccione una Categoria, por Favor.")
                                                : QStringLiteral("Seleccione una Serie, por Favor."));
        return;
    }
    calcular(s, true);
}

void TabEstadisticas::calcular(const Seleccion& s, bool setCategoria) {
    if (!trabajos) {
        // Inline, the queries are filled on the league's connection and the grids swap at once.
        datos.calcular(*league_, s, setCategoria);
        showGrids(s.vista);
        return;
    }
    // Computed on a connection of the job's own; the grids take the rows when both come.
    datos.preparar(s, league_->innings, setCategoria);
    // The view is copied so the delivered closure updates the grids of the view that was computed,
    // even if the combo changes meanwhile.
    const Vista vista = s.vista;
    trabajos->start(QStringLiteral("Estadisticas"), login::conexionDeTrabajo(*league_),
                    [bateo = datos.bateo(vista).statement(), picheo = datos.picheo(vista).statement(), this,
                     vista](jobs::Job& job) -> jobs::JobRunner::Deliver {
                        job.step(QStringLiteral("Calculando estadisticas de bateo..."));
                        // The rows are held in shared pointers so the copyable delivered closure
                        // can move them into the queries.
                        auto b = std::make_shared<db::Query::Rows>(bateo.read(job.connection()));
                        job.step(QStringLiteral("Calculando estadisticas de picheo..."));
                        auto p = std::make_shared<db::Query::Rows>(picheo.read(job.connection()));
                        // The closure returned opens both queries with the rows read and then
                        // swaps the grids; nothing in the page changes until it runs.
                        return [this, vista, b, p] {
                            datos.bateo(vista).openWith(std::move(*b));
                            datos.picheo(vista).openWith(std::move(*p));
                            showGrids(vista);
                        };
                    });
}

// The leaders of the selection (SpinEdit1 of them per category) and their report.
void TabEstadisticas::Btn_ReporteClick() {
    // With no verReporte set, the button does nothing.
    if (verReporte)
        verReporte(QStringLiteral("leaders"));
}

void TabEstadisticas::TAB_EST_BATEOShow() {
    if (!hayLiga_)
        return;
    // Showing a sheet recomputes without setting the category, which the button's run passes as
    // true.
    calcular(seleccion(), false);
}

void TabEstadisticas::Btn_OfensivaClick() {
    if (!FrDecideRepOfensiva)
        FrDecideRepOfensiva = new TFrDecideRepOfensiva(this);
    FrDecideRepOfensiva->mostrarReporte = mostrarReporte;
    FrDecideRepOfensiva->mostrar(league_, seleccion());
}

void TabEstadisticas::Btn_DefensivaClick() {
    if (!FrDecideRepDEFENSIVA)
        FrDecideRepDEFENSIVA = new TFrDecideRepDEFENSIVA(this);
    FrDecideRepDEFENSIVA->mostrarReporte = mostrarReporte;
    FrDecideRepDEFENSIVA->mostrar(league_, seleccion());
}

void TabEstadisticas::Btn_ExportarPDFClick() {
    const Exportacion e = exportacion(*this);
    // PDF export passes no message function, so nothing is shown after it.
    exportar(e, archivosPdf(e), {});
}

void TabEstadisticas::Btn_ExportExcelBatClick() {
    const Exportacion e = exportacion(*this);
    exportar(e, archivosExcel(e), mensajeExcel);
}

void TabEstadisticas::exportar(const Exportacion& e, const QList<Archivo>& archivos,
                               const std::function<QString(const QStringList&)>& mensaje) {
    // An empty list of files does nothing, not even a message.
    if (archivos.isEmpty())
        return;
    // The message is shown only when a function is given and it returns text; an empty text shows
    // nothing.
    const auto decir = [mensaje](const QStringList& escritos) {
        if (const QString m = mensaje ? mensaje(escritos) : QString(); !m.isEmpty())
            ui::current().message(m);
    };
    if (!trabajos) {
        decir(escribir(e, archivos));
        return;
    }
    // The grids' rows go to the job as values: the files are written off the window's thread, and a
    // cancel leaves none half written.
    trabajos->start(QStringLiteral("Estadisticas"), login::conexionDeTrabajo(*league_),
                    [e, archivos, decir](jobs::Job&) -> jobs::JobRunner::Deliver {
                        const QStringList escritos = escribir(e, archivos);
                        return [escritos, decir] { decir(escritos); };
                    });
}

void TabEstadisticas::Btn_BackupClick() {
    if (!hayLiga_)
        return;
    ui::current().showModal(QStringLiteral("Backups"), [this](QWidget* parent) {
        // The dialog lives on the stack inside the modal callback and is told the league's name
        // before it opens maximized.
        TFrBackups dialog(*league_, parent);
        dialog.XnombreLiga = league_->nombreLiga;
        dialog.setWindowState(Qt::WindowMaximized);
        dialog.exec();
    });
}

void TabEstadisticas::Btn_PublicarWebClick() {
    if (!hayLiga_)
        return;
    const Seleccion& s = seleccion();
    // Publication needs a category and a series whatever the view is.
    if (!s.hayCategoria() || s.serie.isEmpty()) {
        ui::current().message(QStringLiteral("Seleccione una Serie, por Favor.!!"));
        return;
    }
    // Today's date goes with the category and series into the published site.
    const site::SiteInput input{s.categoria, s.serie, QDate::currentDate()};
    // With 10 of 12 files sent, the message reads "Sitio web publicado: 10 de 12 archivos
    // enviados.".
    const auto publicado = [](const site::Published& done) {
        ui::current().message(QStringLiteral("Sitio web publicado: %1 de %2 archivos enviados.")
                                  .arg(done.sent.size())
                                  .arg(done.files));
    };
    if (!trabajos) {
        // Inline, the work-in-progress marker lasts the whole publication, and the bar follows its
        // progress.
        const db::WorkInProgress working;
        BarraProgreso barra(Barra_Publicar);
        publicado(site::publishSite(*league_, input, barra));
        return;
    }
    // Read and sent on a connection of the job's own; the files sent show as the job's step.
    trabajos->start(QStringLiteral("Estadisticas"), login::conexionDeTrabajo(*league_),
                    [league = *league_, input, publicado](jobs::Job& job) -> jobs::JobRunner::Deliver {
                        PasosDePublicacion pasos(job);
                        // The result is held in a shared pointer to const so the delivered closure
                        // can be copied and still show the totals.
                        auto done = std::make_shared<const site::Published>(
                            site::publishSite(login::enConexion(league, job.connection()), input, pasos));
                        return [done, publicado] { publicado(*done); };
                    });
}
