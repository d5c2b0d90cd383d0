/*
 * Implements the three cursors and the record that reads through them. MemoryCursor builds a
 * lower-case field index once, and QueryCursor forwards to its db::Query. LookbackCursor copies
 * every field of a row just before moving off it, so CursorRecord can switch between the current
 * row and the one just left.
 */
#include "platform/report/Cursor.h"

#include "platform/db/Query.h"

namespace report {

MemoryCursor::MemoryCursor(QStringList fields, std::vector<QVariantList> rows)
    : fields_(std::move(fields)), rows_(std::move(rows)) {
    // If two field names differ only in case, the later column wins, because insert replaces the
    // earlier entry.
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].toLower(), i);
}

void MemoryCursor::next() {
    if (!eof())
        ++row_;
}

QVariant MemoryCursor::value(const QString& field) const {
    const int column = index_.value(field.toLower(), -1);
    // Past the end, for an unknown field, or when a row is shorter than the field list, an invalid
    // QVariant comes back.
    if (eof() || column < 0 || column >= rows_[row_].size())
        return {};
    return rows_[row_][column];
}

void QueryCursor::first() {
    query_.first();
}

void QueryCursor::next() {
    query_.next();
}

bool QueryCursor::eof() const {
    return query_.isEmpty() || query_.eof();
}

QVariant QueryCursor::value(const QString& field) const {
    return eof() ? QVariant() : query_.value(field);
}

QStringList QueryCursor::fields() const {
    return query_.fieldNames();
}

void LookbackCursor::first() {
    previous_.clear();
    cursor_.first();
}

void LookbackCursor::next() {
    // The copy is taken before moving. At eof nothing is copied, so previous then returns invalid
    // values.
    previous_.clear();
    if (!cursor_.eof())
        for (const QString& f : cursor_.fields())
            previous_.insert(f.toLower(), cursor_.value(f));
    cursor_.next();
}

QVariant LookbackCursor::previous(const QString& field) const {
    return previous_.value(field.toLower());
}

QVariant CursorRecord::value(const QString& field) const {
    return lookback_ ? cursor_.previous(field) : cursor_.current(field);
}

} // namespace report
