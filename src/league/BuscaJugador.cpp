/*
 * Implements the player search box. A query model over the full player list feeds a proxy that
 * keeps only the rows JugadoresData::coincide accepts for the typed text, and a QCompleter shows
 * that proxy in a tree-view popup. Typing calls filtrar, which refilters and opens the popup with
 * its first row current. Choosing a row, through the completer or elegir, hides the popup, puts
 * the row's code in the box and emits elegido. recargar rereads the query and reapplies the
 * current text. The proxy keeps a reference to the data, so the data must outlive the box.
 */
#include "league/BuscaJugador.h"

#include "league/JugadoresData.h"
#include "platform/db/QueryModel.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>

// Keeps the rows of the full list that match the text typed.
class FiltroJugadores : public QSortFilterProxyModel {
public:
    FiltroJugadores(const league::JugadoresData& datos, QObject* parent)
        : QSortFilterProxyModel(parent), datos_(datos) {}

    void setTexto(const QString& texto) {
        texto_ = texto;
        // Reruns filterAcceptsRow for every source row without resorting.
        invalidateRowsFilter();
    }

protected:
    // The row passed is the source row number, so coincide must number its rows in the same order
    // as QryJugadoresTODOS, which modelo_ reads.
    bool filterAcceptsRow(int row, const QModelIndex&) const override { return datos_.coincide(row, texto_); }

private:
    const league::JugadoresData& datos_;
    QString texto_;
};

namespace {
// Index of the code column: the columns follow the field list given to the query model (name 0,
// code 1, team 2).
const int ColumnaCodigo = 1;
}

BuscadorJugadores::BuscadorJugadores(league::JugadoresData& datos, QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("BuscaJugador"));
    setPlaceholderText(QStringLiteral("Buscar por Nombre,Codigo o Equipo"));
    setClearButtonEnabled(true);
    modelo_ = new db::QueryModel(datos.QryJugadoresTODOS,
                                 {{QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                  {QStringLiteral("Codigo"), QStringLiteral("Codigo")},
                                  {QStringLiteral("NombreEquipo"), QStringLiteral("Equipo")}},
                                 this);
    filtro_ = new FiltroJugadores(datos, this);
    filtro_->setSourceModel(modelo_);

    auto* popup = new QTreeView;
    popup->setObjectName(QStringLiteral("BuscaJugadorLista"));
    popup->setRootIsDecorated(false);
    popup->setUniformRowHeights(true);
    popup->header()->setStretchLastSection(true);
    popup->setMinimumWidth(520);
    completer_ = new QCompleter(this);
    completer_->setModel(filtro_);
    completer_->setPopup(popup); // after setModel: the popup shows the filtered rows
    // Set to the code column, so activation delivers the player's code and not his name.
    completer_->setCompletionColumn(ColumnaCodigo);
    // The completer does no prefix matching of its own. The proxy alone decides what shows, which
    // is why a match inside a name or team also appears.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(15);
    completer_->setWidget(this);
    // Widths are set after setPopup has given the view its model, because they apply to that
    // model's columns.
    popup->setColumnWidth(0, 260);
    popup->setColumnWidth(1, 90);

    // Tied to textEdited, not textChanged, so the setText calls in the choice handlers and clear()
    // in focusInEvent do not refilter or reopen the drop-down.
    connect(this, &QLineEdit::textEdited, this, &BuscadorJugadores::filtrar);
    // The drop-down closes before the choice is handled, which may move the focus elsewhere.
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& codigo) {
                completer_->popup()->hide();
                setText(codigo);
                Q_EMIT elegido(codigo);
            });
}

void BuscadorJugadores::recargar() {
    modelo_->reload();
    filtro_->setTexto(text());
}

void BuscadorJugadores::filtrar(const QString& texto) {
    filtro_->setTexto(texto);
    // Text that is empty or only spaces hides the drop-down, as does a text that matches nobody.
    if (texto.trimmed().isEmpty() || filtro_->rowCount() == 0) {
        completer_->popup()->hide();
        return;
    }
    completer_->complete();
    // Makes the first match current, so pressing Enter picks it without moving through the list.
    completer_->popup()->setCurrentIndex(completer_->completionModel()->index(0, 0));
}

void BuscadorJugadores::elegir(int fila) {
    // A row outside the filtered list is ignored: nothing is written and nothing is signalled.
    if (fila < 0 || fila >= filtro_->rowCount())
        return;
    // The row counts within the filtered list, so row 0 is the first match, not the first player.
    const QString codigo = filtro_->index(fila, ColumnaCodigo).data().toString();
    completer_->popup()->hide();
    setText(codigo);
    Q_EMIT elegido(codigo);
}

QAbstractItemView* BuscadorJugadores::lista() const {
    return completer_->popup();
}

int BuscadorJugadores::coincidencias() const {
    return filtro_->rowCount();
}

// Entering the box to search empties it; coming back from its own drop-down or another window does not.
void BuscadorJugadores::focusInEvent(QFocusEvent* event) {
    // The base handler runs first, so the box has its usual focus behaviour before it may be
    // emptied.
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason r = event->reason();
    if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
        r == Qt::ShortcutFocusReason)
        clear();
}
