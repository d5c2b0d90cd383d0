#pragma once

#include <QList>
#include <QString>

class QTableView;

namespace ui {

// A grid of whole rows that the user selects one at a time and cannot edit.
QTableView* readOnlyGrid(const QString& objectName);

// The model columns a grid shows, in the order it shows them.
QList<int> visibleColumns(const QTableView& grid);

} // namespace ui
