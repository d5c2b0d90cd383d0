#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QAbstractItemModel;

namespace exporting {

// What a spreadsheet writer reads: the headings, then one row at a time. next() fills `row` (one value
// per heading; a null QVariant is an empty cell) and returns false after the last row. It may throw to
// stop the writer; the file is then not written.
struct RowSource {
    QStringList headings;
    std::function<bool(QVariantList& row)> next;
};

// The rows of a grid model as the grid shows them, for the given columns in that order (the visible
// ones). Texts that are plain decimals ("12", "0.305") are written as numbers.
RowSource modelRows(const QAbstractItemModel& model, const QList<int>& columns);

} // namespace exporting
