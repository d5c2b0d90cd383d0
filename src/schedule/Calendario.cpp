/*
 * Builds the calendar sheet: a read-only grid over CalendarData's query, labels for the series and
 * category, and buttons for the report and the maintenance dialog. Each change of the shared
 * selection, and each show of the sheet, runs Tab_CalendarioShow, which reloads the query for the
 * selected series and category, or empties the sheet when a league, series or category is missing.
 * A reset of the selection, or a league being connected, empties the sheet as well. After the
 * maintenance dialog the grid is read again, so it lists what was stored there.
 */
#include "schedule/Calendario.h"

#include "platform/db/QueryModel.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Ui.h"
#include "schedule/Calendario_Mant.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace schedule;

namespace {

// The calendar's grid: the time to the minute and the suspended flag as a check box.
class CalendarioModel : public db::QueryModel {
public:
    CalendarioModel(db::Query& query, QObject* parent)
        : db::QueryModel(query, columnasCalendario(), parent), rows_(query) {}

    // columns().value gives a default column for an index outside the list; its field is empty, so
    // such cells fall through to the base model.
    QVariant data(const QModelIndex& index, int role) const override {
        const QString field = index.isValid() ? columns().value(index.column()).field : QString();
        // The suspended column is a check box: 1 is checked, anything else unchecked, and its
        // display text is blanked so no "Si" shows beside the box.
        if (field == QLatin1String("Suspendido") && role == Qt::CheckStateRole)
            return rows_.value(index.row(), field).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        if (field == QLatin1String("Suspendido") && role == Qt::DisplayRole)
            return {};
        // The row bound keeps reads within the query's rows; cells past its end go to the base
        // model.
        if (!field.isEmpty() && role == Qt::DisplayRole && index.row() < rowCount())
            return textoCeldaCalendario(field, rows_.value(index.row(), field));
        return db::QueryModel::data(index, role);
    }

private:
    // A reference to the query the model was built on; cell values are read from it directly, so
    // the query must outlive the model.
    const db::Query& rows_;
};

QLabel* boldLabel(const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

TabCalendario::TabCalendario(league::SeleccionActual& seleccion, QWidget* parent)
    : QWidget(parent), seleccion_(seleccion) {
    setObjectName(QStringLiteral("Tab_Calendario"));
    DBText4 = boldLabel(QStringLiteral("DBText4"));
    DBText4->setAlignment(Qt::AlignCenter);
    DBText5 = boldLabel(QStringLiteral("DBText5"));
    auto* categoria = new QHBoxLayout;
    categoria->addWidget(new QLabel(QStringLiteral("CATEGORIA")));
    categoria->addWidget(DBText5, 1);

    auto* detalles = new QGroupBox(QStringLiteral("DETALLES DEL CALENDRIO"));
    DBAdvGrid4 = ui::readOnlyGrid(QStringLiteral("DBAdvGrid4"));
    // The model reads datos.QryCalendario, so every reload of that query is paired with
    // model_->reload() for the grid to follow it.
    model_ = new CalendarioModel(datos.QryCalendario, this);
    DBAdvGrid4->setModel(model_);
    DBAdvGrid4->horizontalHeader()->setStretchLastSection(true);
    Btn_ReporteCalendario = new QPushButton(QStringLiteral("Reporte Calendario General"));
    Btn_ReporteCalendario->setObjectName(QStringLiteral("Btn_ReporteCalendario"));
    Btn_AgregaCalendario = new QPushButton(QStringLiteral("Mantenimiento del Calendario"));
    Btn_AgregaCalendario->setObjectName(QStringLiteral("Btn_AgregaCalendario"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_ReporteCalendario);
    buttons->addWidget(Btn_AgregaCalendario);
    auto* detallesLayout = new QVBoxLayout(detalles);
    detallesLayout->addWidget(DBAdvGrid4, 1);
    detallesLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBText4);
    layout->addLayout(categoria);
    layout->addWidget(detalles, 1);

    const auto refresh = &TabCalendario::Tab_CalendarioShow;
    // Before a series click (with the series shown until then) and after it, as the series grid does.
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::serieAntesDeCambiar, this, refresh);
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::serieCambiada, this, refresh);
    // A category change reloads too, since the query is filtered by both series and category.
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::categoriaCambiada, this, refresh);
    // A year click chooses that year's newest series: the sheet shows the series the report would print.
    ui::connectGuarded(&seleccion_, &league::SeleccionActual::yearCambiado, this, refresh);
    // A reset only empties the sheet; nothing is read.
    connect(&seleccion_, &league::SeleccionActual::reiniciada, this, [this] { vaciar(); });
    ui::connectGuarded(Btn_ReporteCalendario, &QPushButton::clicked, this,
                       &TabCalendario::Btn_ReporteCalendarioClick);
    ui::connectGuarded(Btn_AgregaCalendario, &QPushButton::clicked, this,
                       &TabCalendario::Btn_AgregaCalendarioClick);
}

void TabCalendario::abrirLiga(login::LeagueRef league) {
    league_ = std::move(league);
    // Without this, the previous league's rows would stay in the grid until the next selection
    // change.
    vaciar();
}

void TabCalendario::vaciar() {
    datos.vaciar();
    model_->reload();
    DBText4->clear();
    DBText5->clear();
}

void TabCalendario::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Reloads on each show, run guarded as the signal connections are.
    ui::guarded([this] { Tab_CalendarioShow(); });
}

void TabCalendario::Tab_CalendarioShow() {
    const league::Seleccion& s = seleccion_.valor();
    // With no league, category or series there is nothing to read: the sheet is emptied rather
    // than left showing an older series.
    if (!league_ || !s.hayCategoria() || s.serie.isEmpty()) {
        vaciar();
        return;
    }
    datos.recargar(*league_, s.serie, s.categoria);
    model_->reload();
    // Columns are sized after the reload, to fit the new contents.
    DBAdvGrid4->resizeColumnsToContents();
    DBText4->setText(s.descripcionSerie);
    DBText5->setText(s.descripcionCategoria);
}

void TabCalendario::Btn_ReporteCalendarioClick() {
    // Nothing happens when no report viewer has been set.
    if (verReporte)
        verReporte(QStringLiteral("calendar"));
}

void TabCalendario::Btn_AgregaCalendarioClick() {
    const league::Seleccion& s = seleccion_.valor();
    // The series is checked before the category, with the same message that validarJuego gives for
    // a missing series.
    if (s.serie.isEmpty()) {
        ui::current().message(QStringLiteral("Seleccione una Serie, por Favor.!!"));
        return;
    }
    if (!s.hayCategoria()) {
        ui::current().message(QStringLiteral("Seleccione una Categoria, por Favor."));
        return;
    }
    // The grid is read again after the maintenance, so it lists what was stored there.
    TFrCalendario_Mant::mostrar(*league_, s.categoria, s.serie);
    Tab_CalendarioShow();
}
