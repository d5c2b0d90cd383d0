#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Services.h"

#include <gtest/gtest.h>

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
