#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <utility>

namespace db {

class Connection;

// A query as the forms use it: SQL text as lines, named parameters (":Xname"), bound to a connection
// right before open or exec. Open reads every row into memory; the query keeps a current row.
// Field values keep NULL apart from 0: text() of a NULL is empty, never "0".
class Query {
public:
    using Event = std::function<void(Query&)>;
    using Params = QList<std::pair<QString, QVariant>>;

    explicit Query(QString name = {});

    const QString& name() const { return name_; }

    // SQL text
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines) { sql_ = lines; }
    void setSql(const QString& text) { sql_ = QStringList{text}; }
    void addLine(const QString& line) { sql_ << line; }
    QString sqlText() const { return sql_.join('\n'); }

    // Parameters by name (without the colon). Unset parameters are bound as NULL.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames() const; // as they appear in the text, each once
    void clearParams() { params_.clear(); }

    // Connection: bind before open / exec.
    void setConnection(Connection* connection) { connection_ = connection; }
    Connection* connection() const { return connection_; }

    // Runs the SELECT and reads all rows; positions on the first row. Throws DbError.
    void open();

    // What a SELECT read: its columns and rows, plain values that may go to another thread.
    struct Rows {
        QStringList fields;
        QVector<QVector<QVariant>> rows;
    };
    // The same SQL and parameters, without rows, events or connection: what a job runs on its own.
    Query statement() const;
    // Runs the SELECT on connection and returns what it read; this query is not touched. Throws DbError.
    Rows read(Connection& connection) const;
    // Opens with rows read elsewhere (by read, on a job's connection): as open() from there on,
    // calculated fields, AfterOpen and the first row included.
    void openWith(Rows rows);
    // Closes, sets the given parameters (the others keep their values) and opens again; after a failed
    // open the query stays closed.
    void reopen(const Params& params = {});
    void close();
    bool isOpen() const { return open_; }
    // Runs a statement that returns no rows; returns the affected row count. Throws DbError.
    int exec();
    // Last value generated for an AUTO_INCREMENT column by exec().
    QVariant lastInsertId() const { return lastInsertId_; }

    // Navigation
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recNo() const { return current_; } // 0-based; -1 when empty
    void first();
    void last();
    void next();
    void prior();
    void setRecNo(int row);
    // Moves to the first row whose field equals value (string comparison); false when none.
    bool locate(const QString& field, const QVariant& value);

    // Fields of the current row
    QStringList fieldNames() const { return fields_; }
    int fieldIndex(const QString& name) const; // -1 when unknown
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(const QString& field) const; // throws DbError for an unknown field
    QVariant value(int row, const QString& field) const;
    bool isNull(const QString& field) const;
    QString text(const QString& field) const; // empty for NULL
    int asInt(const QString& field) const;
    double asDouble(const QString& field) const;
    // How a value shows in grids and reports: empty for NULL, dd/MM/yyyy (and HH:mm:ss) for dates, numbers
    // without trailing zeros.
    static QString displayText(const QVariant& v);

    // Calculated fields: declared before open, filled by the CalcFields event for every row.
    void addCalcField(const QString& name);
    void setCalcValue(const QString& field, const QVariant& value);

    // Events
    Event afterOpen;
    Event afterScroll;
    Event calcFields;

    // Whole rows (for grids and report cursors).
    const QVector<QVariant>& row(int index) const { return rows_[index]; }

private:
    void scrolled();
    void requireConnection() const;

    QString name_;
    QStringList sql_;
    QHash<QString, QVariant> params_;
    Connection* connection_ = nullptr;

    bool open_ = false;
    QStringList fields_;
    QHash<QString, int> fieldIndex_; // lower-case name -> column
    QStringList calcFields_;
    QVector<QVector<QVariant>> rows_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    QVariant lastInsertId_;
};

} // namespace db
