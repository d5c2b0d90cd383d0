/*
 * Wraps one named Qt QMYSQL connection whose settings can change between opens. Each Connection
 * registers its own Qt connection name when built and removes it when destroyed. connect() applies
 * the held settings and opens, then sets the session options. The session counter and the
 * in-transaction flag change only here, when a session opens or closes. database() is the way in
 * for queries, so any use of the handle first makes sure it is open.
 */
#include "platform/db/Connection.h"

#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
// Numbers each Qt connection name, so two Connections given the same name still get separate
// entries in Qt's global connection list.
QAtomicInt connectionCounter;
} // namespace

// Examples: "db:3307" gives db and 3307, "[::1]:3307" gives ::1 and 3307, and "fe80::1" (several
// colons, no brackets) is taken whole as the host with the default port.
HostPort splitHostPort(const QString& server, int defaultPort) {
    HostPort hp;
    QString s = server.trimmed();
    if (s.startsWith('[')) {
        const int close = s.indexOf(']');
        hp.host = s.mid(1, close - 1);
        if (close >= 0 && s.mid(close + 1).startsWith(':'))
            hp.port = s.mid(close + 2).toInt();
    } else if (s.count(':') == 1) {
        const int colon = s.indexOf(':');
        hp.host = s.left(colon);
        hp.port = s.mid(colon + 1).toInt();
    } else {
        hp.host = s;
    }
    // A missing port, "0" and an unparseable port (toInt gives 0) all fall back to the default.
    if (hp.port <= 0)
        hp.port = defaultPort;
    return hp;
}

// The Qt name is name#counter, for example "league#3".
Connection::Connection(QString name)
    : name_(std::move(name)),
      qtName_(QStringLiteral("%1#%2").arg(name_).arg(connectionCounter.fetchAndAddRelaxed(1))) {
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), qtName_);
}

Connection::~Connection() {
    {
        QSqlDatabase d = QSqlDatabase::database(qtName_, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(qtName_);
}

void Connection::setSettings(const ConnectionSettings& settings) {
    settings_ = settings;
}

void Connection::connect() {
    // The false argument looks the handle up without opening it; it is invalid when the QMYSQL
    // driver could not be loaded.
    QSqlDatabase d = QSqlDatabase::database(qtName_, false);
    if (!d.isValid())
        throw DbError(QStringLiteral("No se encuentra el controlador de MySQL (QMYSQL)."));
    // Set before any attempt, so an open that fails below still leaves it true.
    meantOpen_ = true;
    if (d.isOpen())
        return;
    // A port in the server text wins over settings_.port, which wins over 3306: "db:3307" with
    // port 3310 uses 3307, while "db" with port 0 uses 3306.
    const HostPort hp = splitHostPort(settings_.server, settings_.port > 0 ? settings_.port : 3306);
    if (hp.host.isEmpty())
        throw DbError(QStringLiteral("Conexion %1: no se ha indicado el servidor.").arg(name_));
    d.setHostName(hp.host);
    d.setPort(hp.port);
    d.setUserName(settings_.user);
    d.setPassword(settings_.password);
    d.setDatabaseName(settings_.database.trimmed());
    // Time-outs of 0 or less are raised to 1 second.
    d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                       "MYSQL_OPT_WRITE_TIMEOUT=%3")
                            .arg(qMax(1, settings_.connectTimeoutSeconds))
                            .arg(qMax(1, settings_.readTimeoutSeconds))
                            .arg(qMax(1, settings_.writeTimeoutSeconds)));
    // The error text is captured first, then the handle is closed so the next connect() starts
    // from a closed state.
    if (!d.open()) {
        const QString text = DbError::textOf(d.lastError());
        d.close();
        throw DbError(text);
    }
    // Counted only once the server has accepted the session, and a new session starts with no
    // transaction.
    ++session_;
    inTransaction_ = false;
    // If any of these fails, the connection is closed and the call throws, so an open session
    // always runs with these modes.
    QSqlQuery q(d);
    // The league queries group by fewer columns than they select: drop ONLY_FULL_GROUP_BY (MySQL 8).
    if (!q.exec(
            QStringLiteral("SET SESSION sql_mode = REPLACE(@@SESSION.sql_mode, 'ONLY_FULL_GROUP_BY', '')")) ||
        !q.exec(QStringLiteral("SET NAMES utf8mb4")) || !q.exec(QStringLiteral("SET autocommit = 1"))) {
        const QString text = DbError::textOf(q.lastError());
        d.close();
        throw DbError(text);
    }
}

void Connection::disconnect() {
    meantOpen_ = false;
    QSqlDatabase d = QSqlDatabase::database(qtName_, false);
    if (d.isOpen())
        d.close();
    // Cleared after the close because the server discards an open transaction together with the
    // session.
    inTransaction_ = false; // the server undoes it with the session
}

bool Connection::isConnected() const {
    return QSqlDatabase::database(qtName_, false).isOpen();
}

bool Connection::ping() {
    QSqlDatabase d = QSqlDatabase::database(qtName_, false);
    if (!d.isOpen())
        return false;
    QSqlQuery q(d);
    // "DO 1" is a statement with no result set, so the round trip costs almost nothing.
    return q.exec(QStringLiteral("DO 1"));
}

// If connect() throws, meantOpen stays true, so a keep-alive keeps trying.
void Connection::reconnect() {
    disconnect();
    connect();
}

// Can throw DbError, because it opens a closed connection first.
QSqlDatabase Connection::database() {
    connect();
    return QSqlDatabase::database(qtName_, false);
}

} // namespace db
