#pragma once

#include "platform/db/Connection.h"

namespace db {

// One unit of work on a connection: begins on construction, commit() makes it take effect, and
// leaving the scope without commit() (an exception, an early return) rolls it back.
// ReadOnlySnapshot reads every table as it was when the transaction began and refuses writes.
class Transaction {
public:
    enum class Mode { ReadWrite, ReadOnlySnapshot };

    explicit Transaction(Connection& connection, Mode mode = Mode::ReadWrite); // throws DbError
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the server refuses, or when the session the work began in was lost
    // (the server has already undone it).
    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    void finish(const QString& statement);

    Connection& connection_;
    int session_ = 0;
    bool active_ = false;
};

} // namespace db
