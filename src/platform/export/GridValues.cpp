/*
 * Copies a grid's headings and display texts into plain string lists, and serves such copies back
 * through a read-only table model, so the writers can read them like any grid model. The model
 * checks for cancellation on every cell it reads.
 */
#include "platform/export/GridValues.h"

#include "platform/jobs/Progress.h"

#include <numeric>

namespace exporting {

GridValues gridValues(const QAbstractItemModel& model, const QList<int>& columns) {
    GridValues g;
    for (int c : columns)
        g.headings << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    g.rows.reserve(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c : columns)
            row << model.index(r, c).data(Qt::DisplayRole).toString();
        g.rows << row;
    }
    return g;
}

int GridValuesModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(rows_.size());
}

int GridValuesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headings_.size());
}

QVariant GridValuesModel::data(const QModelIndex& index, int role) const {
    // Checked before the role test, so every data() call, whatever its role, is a point where a
    // cancelled job stops.
    jobs::current().checkCancelled();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // value() gives an empty result for a row or column out of range instead of failing.
    return rows_.value(index.row()).value(index.column());
}

QVariant GridValuesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headings_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QList<int> GridValuesModel::columns() const {
    QList<int> all(headings_.size());
    // Fills 0, 1, ..., n-1 for n headings.
    std::iota(all.begin(), all.end(), 0);
    return all;
}

} // namespace exporting
