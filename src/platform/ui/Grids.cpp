#include "platform/ui/Grids.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

QTableView* readOnlyGrid(const QString& objectName) {
    auto* grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

} // namespace ui
