#pragma once

#include <QAbstractTableModel>
#include <QVector>
#include <functional>

namespace db {

class Query;

struct GridColumn {
    QString field;
    QString heading;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // How a person reads the value (the display role); none: as Query::displayText writes it.
    std::function<QString(const QVariant&)> texto = {};

    QString textOf(const QVariant& value) const;
};

// A read-only grid over a Query's rows. Call reload() after the query is opened or closed.
// The display role is the column's text for people; the edit role the value as stored, as programs
// (spreadsheets, CSV) read it.
// selectRow() moves the query's current row, so handlers read the selected record from the query.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    QueryModel(Query& query, QVector<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QVector<GridColumn>& columns() const { return columns_; }
    void setColumns(QVector<GridColumn> columns);
    void reload();
    void selectRow(int row);
    Query& query() { return query_; }

private:
    Query& query_;
    QVector<GridColumn> columns_;
    int rows_ = 0;
};

} // namespace db
