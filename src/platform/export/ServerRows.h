#pragma once

#include "platform/export/RowSource.h"

#include <QSqlDatabase>

namespace exporting {

// The rows of a SELECT as the server sends them, one at a time, so memory does not grow with the
// result (Qt's MySQL driver keeps every row of a result in the client before the first is read).
// The statement runs on the database's own connection, inside whatever transaction it has open;
// nothing else may run on that connection until the source has been read to its end or destroyed.
// Column names are the headings; values come as Qt's driver gives them (numbers, QDate, QDateTime,
// TIME as text, bytes as QByteArray, NULL as a null QVariant).
// Throws db::DbError with the server's text, also from next() when the connection drops halfway.
RowSource serverRows(QSqlDatabase database, const QString& sql);

} // namespace exporting
