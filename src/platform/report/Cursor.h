#pragma once

#include "platform/report/Definition.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Query;
}

namespace report {

// Forward-only access to the report's data: the rows the detail band prints.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString& field) const = 0;
    virtual QStringList fields() const = 0;
};

// Rows held in memory; field names are matched without regard to case.
class MemoryCursor : public Cursor {
public:
    MemoryCursor(QStringList fields, std::vector<QVariantList> rows);

    void first() override { row_ = 0; }
    void next() override;
    bool eof() const override { return row_ >= int(rows_.size()); }
    QVariant value(const QString& field) const override;
    QStringList fields() const override { return fields_; }

private:
    QStringList fields_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
    int row_ = 0;
};

// A db::Query as the report's data; the query's own current row follows the cursor.
class QueryCursor : public Cursor {
public:
    explicit QueryCursor(db::Query& query) : query_(query) {}

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    QStringList fields() const override;

private:
    db::Query& query_;
};

// Wraps a cursor and keeps a copy of the record it last left, so group footers printed after the
// cursor has moved on still see their own group.
class LookbackCursor {
public:
    explicit LookbackCursor(Cursor& cursor) : cursor_(cursor) {}

    void first();
    void next();
    bool eof() const { return cursor_.eof(); }
    QVariant current(const QString& field) const { return cursor_.value(field); }
    QVariant previous(const QString& field) const;

private:
    Cursor& cursor_;
    QHash<QString, QVariant> previous_; // lower-case field name -> value
};

// The record a band sees: the cursor's current row, or the one it just left.
class CursorRecord : public Record {
public:
    explicit CursorRecord(const LookbackCursor& cursor) : cursor_(cursor) {}

    void setLookback(bool on) { lookback_ = on; }
    QVariant value(const QString& field) const override;

private:
    const LookbackCursor& cursor_;
    bool lookback_ = false;
};

} // namespace report
