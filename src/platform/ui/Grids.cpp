/*
 * Makes read-only table views that select one whole row at a time and refit their columns after
 * each model reset. It also gives a helper that lists the model columns a view shows, in display
 * order.
 */
#include "platform/ui/Grids.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

namespace {
// Columns follow their contents each time the rows are read again, so names are never cut.
class ReadOnlyGrid : public QTableView {
public:
    void setModel(QAbstractItemModel* model) override {
        // Drops the old model's connections to this grid, so resets of a model the grid no longer
        // shows do not resize it.
        if (this->model())
            disconnect(this->model(), nullptr, this, nullptr);
        QTableView::setModel(model);
        if (model)
            connect(model, &QAbstractItemModel::modelReset, this, [this] { resizeColumnsToContents(); });
    }
};
} // namespace

QTableView* readOnlyGrid(const QString& objectName) {
    auto* grid = new ReadOnlyGrid;
    grid->setObjectName(objectName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

QList<int> visibleColumns(const QTableView& grid) {
    QList<int> columns;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Visual positions map to model columns: if the user dragged column 2 to the front, the
        // list starts with 2, and hidden columns are skipped.
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

} // namespace ui
