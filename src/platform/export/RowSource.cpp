#include "platform/export/RowSource.h"

#include "platform/export/Cell.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace exporting {

RowSource modelRows(const QAbstractItemModel& model, const QList<int>& columns) {
    RowSource source;
    for (int c : columns)
        source.headings << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    source.next = [&model, columns, row = 0](QVariantList& values) mutable {
        if (row >= model.rowCount())
            return false;
        values.clear();
        for (int c : columns) {
            const QVariant v = model.data(model.index(row, c), Qt::DisplayRole);
            if (v.typeId() == QMetaType::QString) {
                const QString text = v.toString();
                const std::optional<double> n = plainNumber(text);
                values << (n ? QVariant(*n) : text.isEmpty() ? QVariant() : QVariant(text));
            } else {
                values << v;
            }
        }
        ++row;
        return true;
    };
    return source;
}

RowSource queryRows(QSqlQuery& query) {
    RowSource source;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        source.headings << record.fieldName(i);
    const int count = record.count();
    source.next = [&query, count](QVariantList& values) {
        if (!query.next())
            return false;
        values.clear();
        for (int i = 0; i < count; ++i)
            values << query.value(i);
        return true;
    };
    return source;
}

RowSource listRows(QStringList headings, QList<QVariantList> rows) {
    RowSource source;
    source.headings = std::move(headings);
    auto shared = std::make_shared<QList<QVariantList>>(std::move(rows));
    source.next = [shared, i = qsizetype(0)](QVariantList& values) mutable {
        if (i >= shared->size())
            return false;
        values = shared->at(i++);
        return true;
    };
    return source;
}

} // namespace exporting
