/*
 * Chooses the text a user sees for a Qt SQL error, preferring the server's.
 */
#include "platform/db/DbError.h"

#include <QSqlError>

namespace db {

QString DbError::textOf(const QSqlError& error) {
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.driverText().trimmed() : server;
}

} // namespace db
