#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace db {

// Provider settings of one MySQL/MariaDB connection. `server` may carry a port ("host:port");
// port 0 means the provider's default (3306). Every connection runs with auto-commit on, so no read
// keeps an old snapshot; work that must be atomic uses a Transaction.
struct ConnectionSettings {
    QString server;
    int port = 0;
    QString user;
    QString password;
    QString database;
    bool loginPrompt = false; // kept for completeness: this client never prompts
    // Longest wait for the server to accept the connection, to answer, and to take what we send:
    // a dead or silent server gives an error after about this long instead of a frozen program.
    int connectTimeoutSeconds = 10;
    int readTimeoutSeconds = 60;
    int writeTimeoutSeconds = 60;
};

struct HostPort {
    QString host;
    int port = 0;
};

// "host", "host:port", "[v6]:port"; a port of 0 or none gives the default.
HostPort splitHostPort(const QString& server, int defaultPort = 3306);

// One named database connection: connect, disconnect, ping, reconnect with the settings it holds.
class Connection {
public:
    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& name() const { return name_; }
    const ConnectionSettings& settings() const { return settings_; }
    void setSettings(const ConnectionSettings& settings);

    // Opens the connection unless already open. Throws DbError with the server's text.
    void connect();
    void disconnect();
    bool isConnected() const;
    // A round trip to the server; false when the connection is closed or lost.
    bool ping();
    // Closes and opens again with the settings held.
    void reconnect();
    // Meant to be open: since connect() (also one that failed), until disconnect(). A keep-alive brings
    // back only these: a connection closed on purpose stays closed.
    bool meantOpen() const { return meantOpen_; }

    // The Qt handle, opened on demand (a query opening on a closed connection opens it first).
    QSqlDatabase database();

    // Counts the sessions opened: a transaction begun in one session cannot be committed in another.
    int session() const { return session_; }
    bool inTransaction() const { return inTransaction_; }

    // Called before every statement of a Query and before a commit: a job stops its work there (the
    // check throws) once it is cancelled, so nothing runs or commits after "Cancelar".
    void setInterruptionPoint(std::function<void()> check) { interruption_ = std::move(check); }
    void interruptionPoint() const {
        if (interruption_)
            interruption_();
    }

private:
    friend class Transaction;

    QString name_;
    QString qtName_;
    ConnectionSettings settings_;
    int session_ = 0;
    bool inTransaction_ = false;
    bool meantOpen_ = false;
    std::function<void()> interruption_;
};

} // namespace db
