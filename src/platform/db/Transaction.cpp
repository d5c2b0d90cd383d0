#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

Transaction::Transaction(Connection& connection, Mode mode) : connection_(connection) {
    // MySQL would silently commit the open transaction on a second START.
    if (connection_.inTransaction())
        throw DbError(QStringLiteral("Conexion %1: ya hay una transaccion abierta.").arg(connection_.name()));
    QSqlQuery q(connection_.database());
    if (!q.exec(mode == Mode::ReadOnlySnapshot
                    ? QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY")
                    : QStringLiteral("START TRANSACTION")))
        throw DbError::from(q.lastError());
    session_ = connection_.session();
    connection_.inTransaction_ = true;
    active_ = true;
}

Transaction::~Transaction() {
    if (!active_)
        return;
    try {
        rollback();
    } catch (...) {
        // The server undoes an unfinished transaction when the session ends; nothing more to do here.
    }
}

void Transaction::commit() {
    connection_.interruptionPoint(); // a cancelled job keeps nothing: the destructor rolls back
    finish(QStringLiteral("COMMIT"));
}

void Transaction::rollback() {
    finish(QStringLiteral("ROLLBACK"));
}

void Transaction::finish(const QString& statement) {
    if (!active_)
        return;
    active_ = false;
    if (connection_.session() != session_ || !connection_.isConnected()) {
        // A reconnection in between: the work went with the old session.
        if (statement == QLatin1String("COMMIT"))
            throw DbError(
                QStringLiteral("Conexion %1: se perdio la conexion con el servidor y los cambios no "
                               "se guardaron.")
                    .arg(connection_.name()));
        return;
    }
    connection_.inTransaction_ = false;
    QSqlQuery q(connection_.database());
    if (!q.exec(statement))
        throw DbError::from(q.lastError());
}

} // namespace db
