#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

namespace league {

// Reads RFC 4180 CSV held in memory (UTF-8): comma-separated fields, optional double-quote enclosure
// with "" for a quote, CRLF (or LF) record ends, line breaks allowed inside quoted fields.
// An unquoted \N is NULL, as the server's own dumps write it; an empty field is an empty string.
class CsvReader {
public:
    // `source` names the data in error messages (a file name).
    CsvReader(QByteArray data, QString source);

    // Reads the next record: text as QString, NULL as a null QString variant. False at the end of the data.
    // Throws db::DbError naming the source and line on malformed input.
    bool next(QVector<QVariant>& fields);

    // Line (1-based) where the record last returned by next() starts.
    int line() const { return recordLine_; }

private:
    [[noreturn]] void fail(const QString& what) const;
    [[noreturn]] void fail(int line, const QString& what) const;

    QByteArray data_;
    QString source_;
    qsizetype pos_ = 0;
    int lineNo_ = 1;
    int recordLine_ = 0;
    QByteArray quoted_; // scratch buffer for quoted fields
};

} // namespace league
