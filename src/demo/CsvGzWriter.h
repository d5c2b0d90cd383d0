#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace demo {

// Writes one table dump as the league loader reads it: `<Table>.csv.gz`, gzip'd RFC 4180 CSV with a
// header row, CRLF line ends, NULL as an unquoted \N. Rows are compressed as they come, so a table of
// millions of rows never sits in memory. Throws db::DbError on a file error.
class CsvGzWriter {
public:
    CsvGzWriter(const QString& path, const QStringList& columns);
    ~CsvGzWriter();
    CsvGzWriter(const CsvGzWriter&) = delete;
    CsvGzWriter& operator=(const CsvGzWriter&) = delete;

    CsvGzWriter& text(const QString& value); // quoted when it needs to be
    CsvGzWriter& number(qint64 value);
    CsvGzWriter& thirds(int outs);       // innings from outs: 6.333333 for 19 outs
    CsvGzWriter& raw(const char* value); // written as given (dates, decimals, codes without commas)
    CsvGzWriter& raw(const QByteArray& value);
    CsvGzWriter& null();
    CsvGzWriter& textOrNull(const QString& value); // NULL for an empty text
    void endRow();

    // Flushes and closes the file; called by the destructor when not called before.
    void close();

    qint64 rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    void separator();
    void deflateBuffer(bool finish);

    struct Stream;
    std::unique_ptr<Stream> z_;
    QFile file_;
    QByteArray buffer_;
    QByteArray out_;
    int columns_ = 0;
    int field_ = 0;
    qint64 rows_ = 0;
    bool closed_ = false;
};

} // namespace demo
