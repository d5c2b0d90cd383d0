#pragma once

#include "platform/export/Cell.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class QAbstractItemModel;

namespace exporting {

// What a spreadsheet writer reads: the headings, then one row at a time. next() fills `row` (one value
// per heading; a null QVariant is an empty cell) and returns false after the last row. It may throw to
// stop the writer; the file is then not written.
// A source that has its values as cells already sets nextCells in place of next: it fills `cells` the
// same way, with no QVariant per value (its texts may be UTF-8 views valid until its next row).
struct RowSource {
    QStringList headings;
    std::function<bool(QVariantList& row)> next;
    std::function<bool(std::vector<Cell>& cells)> nextCells;
};

// The rows of a grid model as the grid shows them, for the given columns in that order (the visible
// ones). Texts that are plain decimals ("12", "0.305") are written as numbers.
RowSource modelRows(const QAbstractItemModel& model, const QList<int>& columns);

} // namespace exporting
