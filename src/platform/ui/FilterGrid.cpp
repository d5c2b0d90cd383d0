/*
 * Gives a table view check-box filters per column. ColumnFilterModel sits between the grid and the
 * source model and keeps, for each filtered column, the set of allowed display strings, running
 * the filter again whenever a set changes. FilterGrid installs that proxy, opens a menu of a
 * column's distinct values when its heading is clicked, and turns each check or uncheck into
 * setAllowed or clearFilter.
 */
#include "platform/ui/FilterGrid.h"

#include <QHeaderView>
#include <QMenu>
#include <QWidgetAction>

namespace ui {

QStringList ColumnFilterModel::distinctValues(int column) const {
    QStringList values;
    QSet<QString> seen;
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return values;
    // Reads top-level rows only; values compare as display strings, so an empty cell counts as one
    // value.
    for (int r = 0; r < source->rowCount(); ++r) {
        const QString v = source->index(r, column).data().toString();
        if (!seen.contains(v)) {
            seen.insert(v);
            values << v;
        }
    }
    return values;
}

void ColumnFilterModel::setAllowed(int column, const QSet<QString>& values) {
    // Replaces the column's whole set; invalidateFilter then runs filterAcceptsRow again over the
    // source rows.
    allowed_.insert(column, values);
    invalidateFilter();
}

void ColumnFilterModel::clearFilter(int column) {
    allowed_.remove(column);
    invalidateFilter();
}

void ColumnFilterModel::clearAll() {
    allowed_.clear();
    invalidateFilter();
}

bool ColumnFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // A row must pass every filtered column, and columns with no entry do not filter. A column
    // stored with an empty set rejects every row.
    for (auto it = allowed_.begin(); it != allowed_.end(); ++it) {
        const QString v = sourceModel()->index(sourceRow, it.key(), sourceParent).data().toString();
        if (!it.value().contains(v))
            return false;
    }
    return true;
}

FilterGrid::FilterGrid(QWidget* parent) : QTableView(parent), filter_(new ColumnFilterModel(this)) {
    // The view's model is the proxy; the caller's model is given through setSourceModel.
    QTableView::setModel(filter_);
    // Columns follow their contents whenever the rows are read again, so names are never cut.
    connect(filter_, &QAbstractItemModel::modelReset, this, [this] { resizeColumnsToContents(); });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setToolTip(QStringLiteral("Clic en el titulo para filtrar la columna"));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &FilterGrid::showFilterMenu);
}

void FilterGrid::setSourceModel(QAbstractItemModel* model) {
    // Filters are cleared first because they are keyed by column numbers of the previous model.
    filter_->clearAll();
    filter_->setSourceModel(model);
    resizeColumnsToContents();
}

int FilterGrid::currentSourceRow() const {
    // Maps the proxy's current index back to the source, so the row is right under filtering; with
    // no current index the result is invalid and -1 is returned.
    const QModelIndex index = filter_->mapToSource(currentIndex());
    return index.isValid() ? index.row() : -1;
}

void FilterGrid::showFilterMenu(int column) {
    QMenu menu(this);
    QAction* all = menu.addAction(QStringLiteral("(All)"));
    menu.addSeparator();
    const QSet<QString> allowed = filter_->allowed(column);
    const bool filtered = filter_->isFiltered(column);
    QList<QAction*> valueActions;
    for (const QString& v : filter_->distinctValues(column)) {
        QAction* a = menu.addAction(v.isEmpty() ? QStringLiteral("(vacio)") : v);
        a->setData(v);
        a->setCheckable(true);
        // On an unfiltered column every value shows unchecked, even though all its rows are shown.
        a->setChecked(filtered && allowed.contains(v));
        valueActions << a;
    }
    connect(all, &QAction::triggered, this, [this, column] { filter_->clearFilter(column); });
    for (QAction* a : valueActions) {
        connect(a, &QAction::toggled, this, [this, column, a](bool checked) {
            // Starts from the current set, or an empty one when the column is unfiltered, so the
            // first check on an unfiltered column shows only that value.
            QSet<QString> values = filter_->isFiltered(column) ? filter_->allowed(column) : QSet<QString>{};
            if (checked)
                values.insert(a->data().toString());
            else
                values.remove(a->data().toString());
            // Unchecking the last value removes the filter and shows every row again, rather than
            // storing an empty set.
            if (values.isEmpty())
                filter_->clearFilter(column);
            else
                filter_->setAllowed(column, values);
        });
    }
    // The menu opens below the heading, at the column's left edge.
    const int x = horizontalHeader()->sectionViewportPosition(column);
    menu.exec(mapToGlobal(QPoint(x, horizontalHeader()->height())));
}

} // namespace ui
