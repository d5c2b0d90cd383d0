/*
 * Turns a grid model into a RowSource: the headings are read at once, and next() reads one model
 * row per call, turning plain-number texts into numbers and empty texts into empty cells.
 */
#include "platform/export/RowSource.h"

#include "platform/export/Cell.h"

#include <QAbstractItemModel>

namespace exporting {

RowSource modelRows(const QAbstractItemModel& model, const QList<int>& columns) {
    RowSource source;
    for (int c : columns)
        source.headings << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // model is captured by reference and must outlive the source; columns is copied, row counts up
    // from 0, and rowCount() is asked again on each call.
    source.next = [&model, columns, row = 0](QVariantList& values) mutable {
        if (row >= model.rowCount())
            return false;
        values.clear();
        for (int c : columns) {
            const QVariant v = model.data(model.index(row, c), Qt::DisplayRole);
            if (v.typeId() == QMetaType::QString) {
                const QString text = v.toString();
                const std::optional<double> n = plainNumber(text);
                // For example, "12" becomes 12.0, "" becomes a null QVariant and "abc" stays text;
                // values that are not strings pass through as the model gave them.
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

} // namespace exporting
