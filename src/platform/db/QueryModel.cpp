/*
 * Shows an open Query in a view through a list of GridColumns, reading each cell straight from the
 * query by row index and column field name. The row count is cached, so after the query reopens or
 * closes, reload() must run before the view is used again. selectRow moves the query's current
 * row, which fires its afterScroll.
 */
#include "platform/db/QueryModel.h"

#include "platform/db/Query.h"

namespace db {

QString GridColumn::textOf(const QVariant& value) const {
    // A column's own formatter wins over the standard display text.
    return texto ? texto(value) : Query::displayText(value);
}

QueryModel::QueryModel(Query& query, QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), query_(query), columns_(std::move(columns)) {
    // A snapshot: later changes to the query show only after reload().
    rows_ = query_.isOpen() ? query_.recordCount() : 0;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    const GridColumn& column = columns_[index.column()];
    // Alignment is returned before the open check, so it shows even with no rows.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A field the query lacks shows as an empty cell instead of the DbError that value() would
    // throw.
    if (!query_.isOpen() || !query_.hasField(column.field))
        return {};
    const QVariant value = query_.value(index.row(), column.field);
    // EditRole always gives the standard display text and ignores a column's formatter.
    return role == Qt::DisplayRole ? column.textOf(value) : Query::displayText(value);
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_[section].heading;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void QueryModel::setColumns(QVector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void QueryModel::reload() {
    beginResetModel();
    rows_ = query_.isOpen() ? query_.recordCount() : 0;
    endResetModel();
}

void QueryModel::selectRow(int row) {
    // setRecNo ignores an out-of-range row and the current row, so afterScroll fires only on a
    // real move.
    if (query_.isOpen())
        query_.setRecNo(row);
}

} // namespace db
