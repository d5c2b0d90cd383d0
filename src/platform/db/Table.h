#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class Connection;

// One table of a database: its rows, a client-side filter, and append / edit / post / cancel
// written back with bound INSERT and UPDATE statements. The key filled by the database is read back.
class Table {
public:
    enum class State { Browse, Insert, Edit };
    using Filter = std::function<bool(const Table&, int row)>;
    using Event = std::function<void(Table&)>;

    explicit Table(QString tableName);

    const QString& tableName() const { return tableName_; }
    void setConnection(Connection* connection) { connection_ = connection; }
    Connection* connection() const { return connection_; }

    void open(); // reads the table's rows and its key and auto-increment columns
    void close();
    bool isOpen() const { return open_; }
    void refresh(); // open again, keeping the filter

    // Client-side filter over the rows read; nullptr shows all rows.
    void setFilter(Filter filter);
    // Convenience: rows whose field equals value (compared as text).
    void setFilterEquals(const QString& field, const QVariant& value);
    int recordCount() const { return int(visible_.size()); }
    bool eof() const { return eof_; }
    void first();
    void next();
    void setRecNo(int visibleRow);
    int recNo() const { return current_; }

    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return Query::displayText(value(field)); }
    QStringList fieldNames() const { return rows_.fieldNames(); }

    // Editing
    State state() const { return state_; }
    void append();
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post(); // throws DbError; the table stays in its edit state on failure
    void cancel();

    Event afterInsert; // after append() has prepared a new record
    Event afterPost;

private:
    void applyFilter();
    QString quoted(const QString& identifier) const;

    QString tableName_;
    Connection* connection_ = nullptr;
    Query rows_;
    bool open_ = false;
    Filter filter_;
    QVector<int> visible_; // indexes into rows_ that pass the filter
    int current_ = -1;
    bool eof_ = true;

    QStringList keyFields_;
    QString autoIncrementField_;
    State state_ = State::Browse;
    QHash<QString, QVariant> buffer_;   // field -> value of the record being edited
    QHash<QString, QVariant> original_; // key values of the record being edited
};

} // namespace db
