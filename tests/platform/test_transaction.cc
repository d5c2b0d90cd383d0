#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/Services.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace db;

namespace {
class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.exec("CREATE TABLE t (id INT PRIMARY KEY) ENGINE=InnoDB; INSERT INTO t VALUES (1);");
        a.setSettings(database.settings());
        b.setSettings(database.settings());
    }
    int count(Connection& c) {
        Query q;
        q.setConnection(&c);
        q.setSql("Select count(*) as n from t");
        q.open();
        return q.asInt("n");
    }
    void insert(Connection& c, int id) {
        Query q;
        q.setConnection(&c);
        q.setSql("Insert into t values (:Xid)");
        q.setParam("Xid", id);
        q.exec();
    }

    testsupport::ScratchDatabase database{"transaction"};
    Connection a{"LIGA_CONNETION"};
    Connection b{"OTHER"};
};
} // namespace

// A read must see what other sessions committed since the last read: no statement may leave a
// transaction (and its snapshot) open behind it.
TEST_F(TransactionTest, ReopenedQueryShowsRowInsertedByAnotherSession) {
    Query rows;
    rows.setConnection(&a);
    rows.setSql("Select id from t order by id");
    rows.open();
    EXPECT_EQ(rows.recordCount(), 1);

    insert(b, 2);

    rows.close();
    rows.open();
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(count(a), 2);
}

TEST_F(TransactionTest, ExceptionRollsBackEverything) {
    try {
        Transaction transaction(a);
        insert(a, 2);
        insert(a, 3);
        EXPECT_EQ(count(a), 3); // the session sees its own work
        EXPECT_EQ(count(b), 1); // nobody else does yet
        throw std::runtime_error("half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(count(b), 1);
    EXPECT_FALSE(a.inTransaction());

    {
        Transaction transaction(a);
        insert(a, 4);
        transaction.commit();
        EXPECT_FALSE(transaction.isActive());
    }
    EXPECT_EQ(count(b), 2);

    // A failing statement inside leaves the earlier ones undone too.
    EXPECT_THROW(
        {
            Transaction transaction(a);
            insert(a, 5);
            insert(a, 4); // duplicate key
            transaction.commit();
        },
        DbError);
    EXPECT_EQ(count(b), 2);
    insert(a, 6); // and the connection is back in auto-commit
    EXPECT_EQ(count(b), 3);
}

TEST_F(TransactionTest, ReadOnlySnapshotKeepsItsViewAndRefusesWrites) {
    EXPECT_EQ(count(a), 1); // connected, and the snapshot is taken below, not by this read
    {
        Transaction snapshot(a, Transaction::Mode::ReadOnlySnapshot);
        insert(b, 2);
        EXPECT_EQ(count(a), 1);
        EXPECT_THROW(insert(a, 3), DbError);
        snapshot.commit();
    }
    EXPECT_EQ(count(a), 2);
}

TEST_F(TransactionTest, NoNestingAndNoCommitIntoAnotherSession) {
    Transaction outer(a);
    insert(a, 2);
    // MySQL would commit the outer one on a second START TRANSACTION.
    EXPECT_THROW(Transaction inner(a), DbError);
    EXPECT_EQ(count(b), 1);

    a.reconnect(); // the session and its work are gone
    try {
        outer.commit();
        FAIL() << "committed work of a lost session";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("no se guardaron")) << e.text().toStdString();
    }
    EXPECT_EQ(count(b), 1);
    Transaction again(a); // the connection is free for new work
    again.rollback();
}
