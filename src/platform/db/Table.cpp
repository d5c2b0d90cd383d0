/*
 * Keeps a whole table's rows in memory through an inner Query, with a list of row indexes that
 * pass the client-side filter and a cursor into that list. open() reads the primary-key and
 * auto-increment columns from SHOW COLUMNS, then all rows, and reapplies the filter. Edits collect
 * in buffer_ between append() or edit() and post(). post() writes one bound INSERT or UPDATE,
 * reopens the table and moves the cursor back to the written row by its key values.
 */
#include "platform/db/Table.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace db {

Table::Table(QString tableName) : tableName_(std::move(tableName)), rows_(tableName_) {
    // Only plain identifiers pass, so the name can be placed in SQL text; the check runs before
    // the table is used.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(tableName_).hasMatch())
        throw DbError(QStringLiteral("Nombre de tabla no valido: %1").arg(tableName_));
}

QString Table::quoted(const QString& identifier) const {
    QString id = identifier;
    // Backquotes inside a name are doubled, e.g. a`b becomes `a``b`.
    id.replace('`', QStringLiteral("``"));
    return '`' + id + '`';
}

void Table::open() {
    if (!connection_)
        throw DbError(QStringLiteral("%1: la tabla no tiene conexion.").arg(tableName_));
    Query columns(tableName_);
    columns.setConnection(connection_);
    columns.setSql(QStringLiteral("SHOW COLUMNS FROM %1").arg(quoted(tableName_)));
    columns.open();
    // Cleared first so that reopening does not add the columns again; a composite key gives one
    // entry per PRI column.
    keyFields_.clear();
    autoIncrementField_.clear();
    for (columns.first(); !columns.eof(); columns.next()) {
        if (columns.text(QStringLiteral("Key")) == QLatin1String("PRI"))
            keyFields_ << columns.text(QStringLiteral("Field"));
        if (columns.text(QStringLiteral("Extra")).contains(QLatin1String("auto_increment")))
            autoIncrementField_ = columns.text(QStringLiteral("Field"));
    }
    rows_.setConnection(connection_);
    rows_.setSql(QStringLiteral("SELECT * FROM %1").arg(quoted(tableName_)));
    rows_.open();
    open_ = true;
    state_ = State::Browse;
    // applyFilter ends with first(), so every open leaves the cursor on the first visible row, or
    // at eof when none pass.
    applyFilter();
}

void Table::close() {
    rows_.close();
    open_ = false;
    visible_.clear();
    current_ = -1;
    eof_ = true;
    state_ = State::Browse;
}

void Table::refresh() {
    open();
}

void Table::setFilter(Filter filter) {
    filter_ = std::move(filter);
    // While the table is closed the filter is only stored; open() applies it.
    if (open_)
        applyFilter();
}

void Table::setFilterEquals(const QString& field, const QVariant& value) {
    // The wanted value is turned into text once; rows whose field is NULL never match.
    const QString wanted = value.toString();
    setFilter([field, wanted](const Table& t, int row) {
        const QVariant v = t.rows_.value(row, field);
        return !v.isNull() && v.toString() == wanted;
    });
}

void Table::applyFilter() {
    visible_.clear();
    for (int r = 0; r < rows_.recordCount(); ++r)
        if (!filter_ || filter_(*this, r))
            visible_ << r;
    first();
}

void Table::first() {
    current_ = visible_.isEmpty() ? -1 : 0;
    eof_ = visible_.isEmpty();
}

void Table::next() {
    // On the last visible row this sets eof_ but leaves current_ on that row, so value() still
    // reads it.
    if (current_ + 1 >= visible_.size()) {
        eof_ = true;
        return;
    }
    ++current_;
}

void Table::setRecNo(int visibleRow) {
    // An out-of-range row is ignored, leaving the cursor and eof_ as they were.
    if (visibleRow >= 0 && visibleRow < visible_.size()) {
        current_ = visibleRow;
        eof_ = false;
    }
}

QVariant Table::value(const QString& field) const {
    // While editing, a field set in the buffer wins, matched without regard to case. In Insert an
    // unset field reads as null; in Edit it falls back to the stored row.
    if (state_ != State::Browse) {
        for (auto it = buffer_.begin(); it != buffer_.end(); ++it)
            if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                return it.value();
        if (state_ == State::Insert)
            return {};
    }
    if (current_ < 0)
        return {};
    // current_ indexes visible_, which holds the row's index in rows_.
    return rows_.value(visible_[current_], field);
}

void Table::append() {
    if (!open_)
        throw DbError(QStringLiteral("%1: la tabla no esta abierta.").arg(tableName_));
    state_ = State::Insert;
    buffer_.clear();
    original_.clear();
    // Runs after the buffer is cleared, so values it sets become defaults of the new record.
    if (afterInsert)
        afterInsert(*this);
}

void Table::edit() {
    if (current_ < 0)
        throw DbError(QStringLiteral("%1: no hay registro que editar.").arg(tableName_));
    if (keyFields_.isEmpty())
        throw DbError(QStringLiteral("%1: la tabla no tiene clave primaria.").arg(tableName_));
    state_ = State::Edit;
    buffer_.clear();
    original_.clear();
    // Only key values are kept; they find the row in the UPDATE's WHERE clause even when the key
    // itself is being changed.
    for (const QString& k : keyFields_)
        original_.insert(k, rows_.value(visible_[current_], k));
}

void Table::setValue(const QString& field, const QVariant& value) {
    if (state_ == State::Browse)
        throw DbError(QStringLiteral("%1: la tabla no esta en edicion.").arg(tableName_));
    if (rows_.fieldIndex(field) < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(tableName_, field));
    // The buffer key is the name as fieldNames spells it, not as the caller wrote it.
    buffer_.insert(rows_.fieldNames().at(rows_.fieldIndex(field)), value);
}

void Table::post() {
    if (state_ == State::Browse)
        return;
    Query statement(tableName_);
    statement.setConnection(connection_);
    QStringList names = buffer_.keys();
    // QHash order is unspecified; sorting fixes the column order and so the :vN numbering.
    names.sort();
    QVariant newKey;
    if (state_ == State::Insert) {
        QStringList columns, placeholders;
        for (int i = 0; i < names.size(); ++i) {
            columns << quoted(names[i]);
            placeholders << QStringLiteral(":v%1").arg(i);
            statement.setParam(QStringLiteral("v%1").arg(i), buffer_.value(names[i]));
        }
        statement.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoted(tableName_), columns.join(", "), placeholders.join(", ")));
        statement.exec();
        // The generated key is read only when the caller did not set the auto-increment column.
        if (!autoIncrementField_.isEmpty() && !buffer_.contains(autoIncrementField_))
            newKey = statement.lastInsertId();
    } else {
        // An Edit with nothing set writes nothing and returns to Browse.
        if (names.isEmpty()) {
            state_ = State::Browse;
            return;
        }
        QStringList sets, where;
        for (int i = 0; i < names.size(); ++i) {
            sets << QStringLiteral("%1 = :v%2").arg(quoted(names[i])).arg(i);
            statement.setParam(QStringLiteral("v%1").arg(i), buffer_.value(names[i]));
        }
        for (int i = 0; i < keyFields_.size(); ++i) {
            where << QStringLiteral("%1 <=> :k%2").arg(quoted(keyFields_[i])).arg(i);
            statement.setParam(QStringLiteral("k%1").arg(i), original_.value(keyFields_[i]));
        }
        statement.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(quoted(tableName_), sets.join(", "), where.join(" AND ")));
        statement.exec();
    }
    // Read the table again so the new or changed row (with its database-filled key) is current.
    QHash<QString, QVariant> keyValues;
    // New buffer values take the place of the originals, so a row whose key changed is found under
    // its new key.
    for (const QString& k : keyFields_)
        keyValues.insert(k, buffer_.contains(k) ? buffer_.value(k) : original_.value(k));
    if (!autoIncrementField_.isEmpty() && newKey.isValid())
        keyValues.insert(autoIncrementField_, newKey);
    state_ = State::Browse;
    buffer_.clear();
    // Reopening keeps the filter; if the written row is filtered out or not found, the cursor
    // stays on the first visible row.
    open();
    if (!keyValues.isEmpty()) {
        for (int v = 0; v < visible_.size(); ++v) {
            bool match = true;
            for (auto it = keyValues.begin(); it != keyValues.end() && match; ++it)
                match = rows_.value(visible_[v], it.key()).toString() == it.value().toString();
            if (match) {
                current_ = v;
                eof_ = false;
                break;
            }
        }
    }
    // Reached only after exec succeeded; a throwing exec leaves state_ and buffer_ untouched, so
    // the caller can retry or cancel().
    if (afterPost)
        afterPost(*this);
}

void Table::cancel() {
    // Discards the edit without touching the database or moving the cursor.
    state_ = State::Browse;
    buffer_.clear();
    original_.clear();
}

} // namespace db
