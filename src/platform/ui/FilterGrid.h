#pragma once

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace ui {

// Keeps the rows whose value in each filtered column is one of the checked values.
class ColumnFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The distinct display values of a column of the source, in first-seen order.
    QStringList distinctValues(int column) const;
    void setAllowed(int column, const QSet<QString>& values);
    void clearFilter(int column); // "(All)"
    void clearAll();
    bool isFiltered(int column) const { return allowed_.contains(column); }
    QSet<QString> allowed(int column) const { return allowed_.value(column); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QHash<int, QSet<QString>> allowed_;
};

// A read-only grid with a check-box filter drop-down in every column heading.
class FilterGrid : public QTableView {
    Q_OBJECT
public:
    explicit FilterGrid(QWidget* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model);
    ColumnFilterModel* filterModel() const { return filter_; }
    // Row of the source model under the current index (-1 when none).
    int currentSourceRow() const;
    // Opens the filter menu of a column (what a click on its heading does).
    void showFilterMenu(int column);

private:
    ColumnFilterModel* filter_;
};

} // namespace ui
