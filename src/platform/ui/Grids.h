#pragma once

#include <QString>

class QTableView;

namespace ui {

// A grid of whole rows that the user selects one at a time and cannot edit.
QTableView* readOnlyGrid(const QString& objectName);

} // namespace ui
