#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

namespace exporting {

// A grid's headings and cell texts as it shows them, copied on the window's thread so that a job can
// write them while the grid goes on changing.
struct GridValues {
    QStringList headings;
    QVector<QStringList> rows;
};

// The given columns of model, in that order.
GridValues gridValues(const QAbstractItemModel& model, const QList<int>& columns);

// The writers read a grid model; this one reads copied values. A cancelled job stops at the next cell it
// reads, and the writers then leave no file.
class GridValuesModel : public QAbstractTableModel {
public:
    explicit GridValuesModel(const GridValues& values) : GridValuesModel(values.headings, values.rows) {}
    GridValuesModel(const QStringList& headings, const QVector<QStringList>& rows)
        : headings_(headings), rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Every column, in order.
    QList<int> columns() const;

private:
    const QStringList& headings_;
    const QVector<QStringList>& rows_;
};

} // namespace exporting
