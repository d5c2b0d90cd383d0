/*
 * Exercises Query against one scratch database shared by the whole suite: named parameters, NULL
 * kept apart from zero, server errors, open and scroll callbacks, calculated fields, the grid
 * model and reopen. SetUpTestSuite builds table t with four rows, and TearDownTestSuite deletes it
 * after the last test. SetUp points each test's own Connection at that database. No test writes to
 * t, so every test sees the same four rows in id order.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "support/Services.h"

#include <gtest/gtest.h>

using namespace db;

namespace {
class QueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so it is built once and outlives every per-test fixture object; SetUp relies on
        // it being set before any test runs.
        database = new testsupport::ScratchDatabase("query");
        // The rows hold the edge cases: id 1 has rate NULL with hits 0, id 3 has both NULL, and id
        // 4's name holds a colon that must not be read as a parameter.
        database->exec(
            "CREATE TABLE t (id INT PRIMARY KEY, name VARCHAR(20), cat INT, rate DOUBLE, hits INT);"
            "INSERT INTO t VALUES (1,'Uno',1,NULL,0),(2,'Dos',1,0.25,3),(3,'Tres',2,NULL,NULL),"
            "(4,'Cua:tro',2,1,5);");
    }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }
    // Each test gets a fresh Connection member, so no session state carries over from one test to
    // the next.
    void SetUp() override { connection.setSettings(database->settings()); }
    static testsupport::ScratchDatabase* database;
    Connection connection{"TEST"};
};
testsupport::ScratchDatabase* QueryTest::database = nullptr;
} // namespace

TEST_F(QueryTest, RepeatedNamesUnionAndColonLiterals) {
    Query q("Qry");
    q.setConnection(&connection);
    // Xcat appears in both halves, so one name is bound at two places; the colons in '%H:%i',
    // '12:30' and the value '%:%' must stay literal text.
    q.setSql(QStringList{
        "Select name, DATE_FORMAT('2020-01-01 12:30','%H:%i') as hora From t where cat =:Xcat and id >=:Xmin",
        "UNION", "Select name, '12:30' From t where cat =:Xcat and name like :Xpat", "Order by 1"});
    q.setParam("Xcat", 2);
    q.setParam("Xmin", 4);
    q.setParam("Xpat", "%:%");
    q.open();
    // With Xcat 2 and Xmin 4 the first half gives id 4; the second half's '%:%' matches only
    // 'Cua:tro' in cat 2, and UNION folds the two copies into one row.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text("name"), "Cua:tro");
    EXPECT_EQ(q.text("hora"), "12:30");
    // Each name is listed once, in order of first use, although Xcat occurs twice.
    EXPECT_EQ(q.paramNames(), (QStringList{"Xcat", "Xmin", "Xpat"}));

    // Only Xcat and Xpat change here; Xmin keeps 4 from the earlier setParam.
    q.setParam("Xcat", 1);
    q.setParam("Xpat", "%");
    q.open();
    EXPECT_EQ(q.recordCount(), 2); // "Dos" and "Uno", once each despite both halves matching
}

TEST_F(QueryTest, NullStaysApartFromZero) {
    Query q;
    q.setConnection(&connection);
    // One row per id, in id order; for id 2 the ratio is 3 / 0.25 * 1000 = 12000, and a NULL rate
    // or a zero divisor gives NULL.
    q.setSql("Select id, rate, hits, round(hits/rate*1000) as ratio, hits/0 as divzero, count(*) as n "
             "From t group by id order by id");
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    EXPECT_TRUE(q.isNull("rate"));
    EXPECT_EQ(q.text("rate"), "");
    EXPECT_EQ(q.text("hits"), "0");
    EXPECT_FALSE(q.isNull("hits"));
    EXPECT_EQ(q.text("divzero"), ""); // a division by zero is NULL, never "0"
    q.next();
    EXPECT_EQ(q.text("rate"), "0.25");
    EXPECT_EQ(q.text("ratio"), "12000");
    q.next();
    EXPECT_TRUE(q.isNull("hits"));
    // An unknown column name throws instead of reading as an empty value.
    EXPECT_THROW(q.value("nosuch"), DbError);
}

TEST_F(QueryTest, UnsetParameterIsNullAndErrorsCarryServerText) {
    Query q;
    q.setConnection(&connection);
    // The never-set :Xnever is sent as NULL, and cat = NULL is never true, so the count is 0.
    q.setSql("Select count(*) as n from t where cat = :Xnever");
    q.open();
    EXPECT_EQ(q.asInt("n"), 0);

    q.setSql("Select nosuchcolumn from t");
    try {
        q.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("nosuchcolumn")) << e.text().toStdString();
    }
    Query unbound;
    // A Query with no connection cannot open.
    EXPECT_THROW(unbound.open(), DbError);
}

TEST_F(QueryTest, EventsAndNavigation) {
    Query q;
    q.setConnection(&connection);
    q.setSql("Select id, name, hits from t order by id");
    QStringList seen;
    int opened = 0;
    // seen ends with four names: afterScroll fires on the first row the open lands on and on each
    // of the three moves, but not on the step past the last row.
    q.afterOpen = [&](Query&) { ++opened; };
    q.afterScroll = [&](Query& self) { seen << self.text("name"); };
    q.addCalcField("doble");
    // The calculated value is set only when hits is not NULL; recNo 1 is id 2 with hits 3, so
    // doble is 6.
    q.calcFields = [](Query& self) {
        if (!self.isNull("hits"))
            self.setCalcValue("doble", self.asInt("hits") * 2);
    };
    q.open();
    EXPECT_EQ(opened, 1);
    for (; !q.eof(); q.next()) {
    }
    EXPECT_EQ(seen, (QStringList{"Uno", "Dos", "Tres", "Cua:tro"}));
    q.setRecNo(1);
    EXPECT_EQ(q.text("doble"), "6");
    q.setRecNo(2);
    EXPECT_EQ(q.text("doble"), ""); // not computed for a NULL
    // locate moves to the first matching row; recNo counts from 0.
    EXPECT_TRUE(q.locate("name", "Uno"));
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_FALSE(q.locate("name", "Cinco"));

    q.afterScroll = nullptr;
    q.setSql("Select id from t where id > 100");
    // afterOpen is still set, so this second open raises opened to 2.
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(opened, 2);
}

TEST_F(QueryTest, GridModelShowsColumnsAndMovesCurrentRow) {
    Query q;
    q.setConnection(&connection);
    q.setSql("Select id, name, rate from t order by id");
    q.open();
    // Only the listed columns appear, in the given order with the given headers, so column 1 is
    // rate and the NULL in row 0 shows as "".
    QueryModel model(q, {{"name", "Nombre"}, {"rate", "Porc"}});
    model.reload();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Nombre");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "0.25");
    // Selecting a grid row moves the query's current row: row 3 is id 4.
    model.selectRow(3);
    EXPECT_EQ(q.text("id"), "4");
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(QueryTest, ReopenSetsTheGivenParamsAndKeepsTheOthers) {
    Query q("Qry");
    q.setConnection(&connection);
    q.setSql("Select name from t where cat = :Xcat and id >= :Xmin order by id");
    q.setParam("Xmin", 2);
    // Xcat 1 together with the earlier Xmin 2 leaves only Dos.
    q.reopen({{"Xcat", 1}});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text("name"), "Dos");

    q.next();
    q.reopen({{"Xcat", 2}, {"Xmin", 4}});
    EXPECT_EQ(q.recNo(), 0); // positioned on the first row again
    EXPECT_EQ(q.text("name"), "Cua:tro");
    // With no arguments it reopens with the current Xcat 2 and Xmin 4.
    q.reopen();
    EXPECT_EQ(q.recordCount(), 1);

    // A failed reopen shows no stale rows.
    q.setSql("Select name from no_such_table where cat = :Xcat");
    EXPECT_THROW(q.reopen({{"Xcat", 1}}), DbError);
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 0);
}
