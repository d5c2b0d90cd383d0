#pragma once

#include "platform/export/Cell.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QStringList>
#include <memory>

namespace exporting {

// The rows of a SELECT as the server sends them, one at a time, so memory does not grow with the
// result (Qt's MySQL driver keeps every row of a result in the client before the first is read), and
// each value as the server's own bytes, with no QVariant or QString in between.
// The statement runs on the database's own connection, inside whatever transaction it has open;
// nothing else may run on that connection until the rows have been read to their end or this object
// is destroyed. Throws db::DbError with the server's text, also from next() when the connection drops
// halfway.
class ServerRows {
public:
    ServerRows(QSqlDatabase database, const QString& sql);
    ~ServerRows();
    ServerRows(const ServerRows&) = delete;
    ServerRows& operator=(const ServerRows&) = delete;

    const QStringList& headings() const { return headings_; }
    int columns() const { return int(headings_.size()); }
    // Whether the column holds bytes rather than text (BLOB, BINARY, BIT...).
    bool isBytes(int column) const;

    // Reads the next row; false after the last.
    bool next();
    // The current row's value as the server wrote it; a null view for NULL. Valid until next().
    QByteArrayView bytes(int column) const;
    // The current row's value as a spreadsheet stores it: numbers as numbers (integers beyond a double's
    // exact range as their digits), dates and times as the server writes them, texts as UTF-8 views valid
    // until next(), bytes as toCell gives them.
    Cell cell(int column) const;

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    QStringList headings_;
};

} // namespace exporting
