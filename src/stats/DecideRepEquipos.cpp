/*
 * A dialog for choosing which teams a team report covers: with the check box ticked, codes "01" to
 * "99"; otherwise the code of the team the grid points at, used as both ends. mostrar checks that
 * the selection has a category and a period, keeps the league and selection, and runs exec through
 * ui::current().showModal. Each show reloads datos for the category and points the grid at the
 * first row. Grid moves set the query's record, and its afterScroll hook recomputes Xequipo01 and
 * Xequipo02. "Ok." copies the selection with that range and hands the run to reports::verPaginas;
 * closing goes through reject, which closes datos.
 */
#include "stats/DecideRepEquipos.h"

#include "platform/db/QueryModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrDecideRepEquipos::TFrDecideRepEquipos(Parametros parametros, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parametros_(std::move(parametros)) {
    setWindowTitle(parametros_.caption);
    setModal(true);

    auto* opciones = new QGroupBox(QStringLiteral("Opciones para el Reporte"));
    CheckBox1 = new QCheckBox(QStringLiteral("Todos los Equipos"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    (new QVBoxLayout(opciones))->addWidget(CheckBox1);

    auto* equipos = new QGroupBox(QStringLiteral("Seleccione un Equipo Especifico"));
    DBGrid1 = ui::readOnlyGrid(QStringLiteral("DBGrid1"));
    model_ =
        new db::QueryModel(datos.QryEquipos, {{QStringLiteral("Nombre"), QStringLiteral("Nombre")}}, this);
    DBGrid1->setModel(model_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(equipos))->addWidget(DBGrid1);

    Btn_Reporte = new QPushButton(QStringLiteral("Ok."));
    Btn_Reporte->setObjectName(QStringLiteral("Btn_Reporte"));
    Btn_Reporte->setAutoDefault(false);
    Btn_Salir = new QPushButton(QStringLiteral("Salir"));
    Btn_Salir->setObjectName(QStringLiteral("Btn_Salir"));
    Btn_Salir->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Btn_Reporte);
    botones->addWidget(Btn_Salir);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(opciones);
    layout->addWidget(equipos, 1);
    layout->addLayout(botones);
    resize(420, 440);

    // The hook is installed once here, so every later scroll of QryEquipos, including the one
    // during recargar, re-runs the team rule.
    datos.QryEquipos.afterScroll = [this](db::Query&) { QryEquiposAfterScroll(); };
    ui::connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       [this](const QModelIndex& current, const QModelIndex&) {
                           // The query is only moved when the grid's row differs from its record,
                           // so a grid change that already matches the record does not move the
                           // query again.
                           if (current.isValid() && current.row() != datos.QryEquipos.recNo())
                               datos.QryEquipos.setRecNo(current.row());
                       });
    ui::connectGuarded(CheckBox1, &QCheckBox::clicked, this, &TFrDecideRepEquipos::CheckBox1Click);
    ui::connectGuarded(Btn_Reporte, &QPushButton::clicked, this, &TFrDecideRepEquipos::Btn_ReporteClick);
    ui::connectGuarded(Btn_Salir, &QPushButton::clicked, this, &TFrDecideRepEquipos::Btn_SalirClick);
}

void TFrDecideRepEquipos::mostrar(login::LeagueRef league, const league::Seleccion& s) {
    if (const QString missing = reports::missingSelection(reports::Need::Category | reports::Need::Period, s);
        !missing.isEmpty()) {
        ui::current().message(missing);
        return;
    }
    league_ = std::move(league);
    seleccion_ = s;
    ui::current().showModal(windowTitle(), [this](QWidget*) { exec(); });
}

void TFrDecideRepEquipos::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::guarded([this] { FormShow(); });
}

void TFrDecideRepEquipos::FormShow() {
    // Both codes start empty on each show and stay so until the afterScroll hook runs; an empty
    // Xequipo01 makes "Ok." ask for a team.
    Xequipo01.clear();
    Xequipo02.clear();
    try {
        datos.recargar(*league_, seleccion_.categoria); // runs the rule on the first team
    } catch (...) {
        model_->reload();
        throw;
    }
    model_->reload();
    // An empty list leaves the grid without a current row.
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
}

void TFrDecideRepEquipos::QryEquiposAfterScroll() {
    // With the box ticked the range is "01" to "99"; unticked, on a team with code "07", both ends
    // are "07".
    if (CheckBox1->isChecked()) {
        Xequipo01 = QStringLiteral("01");
        Xequipo02 = QStringLiteral("99");
    } else {
        Xequipo01 = Xequipo02 = datos.codigoActual();
    }
}

void TFrDecideRepEquipos::Btn_ReporteClick() {
    if (Xequipo01.isEmpty()) {
        ui::current().message(QStringLiteral("Seleccione un Equipo, por Favor."));
        return;
    }
    // A copy is used so the stored selection stays the same for the next "Ok." with another team.
    league::Seleccion s = seleccion_;
    s.equipo = stats::equipoDeRango(Xequipo01, Xequipo02);
    if (s.porAno() && parametros_.mensajeAno)
        ui::current().message(QStringLiteral("X_Categoria YEAR: ") + QString::number(s.categoria));
    // The lambda holds run and the selection by value, so the report uses the choice made at this
    // click.
    reports::verPaginas(
        mostrarReporte, QStringLiteral("Estadisticas"), *league_,
        [run = parametros_.run, s](const login::LeagueContext& league) { return run(league, s); });
}

// The query is closed and the model reloaded so the grid no longer shows its rows; Salir and the
// window's close button both end here.
void TFrDecideRepEquipos::reject() {
    datos.cerrar();
    model_->reload();
    QDialog::reject();
}

TFrDecideRepOfensiva::TFrDecideRepOfensiva(QWidget* parent)
    : TFrDecideRepEquipos(
          {QStringLiteral("OPCIONES: Reporte Ofensiva por Equipos"), stats::ofensivaEquipos, true}, parent) {
    setObjectName(QStringLiteral("FrDecideRepOfensiva"));
}

TFrDecideRepDEFENSIVA::TFrDecideRepDEFENSIVA(QWidget* parent)
    : TFrDecideRepEquipos(
          {QStringLiteral("OPCIONES: Reporte DEFENSIVA por Equipos"), stats::defensivaEquipos, false},
          parent) {
    setObjectName(QStringLiteral("FrDecideRepDEFENSIVA"));
}
