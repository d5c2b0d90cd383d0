/*
 * Drives Table through browse, insert and edit against a scratch table: append with its
 * afterInsert hook, post reading back the auto-increment key, cancel, commits seen by another
 * session, an equality filter, a post the server refuses, and a table name refused at
 * construction.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "support/Services.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Table, AppendEditPostCancelAndFilter) {
    testsupport::ScratchDatabase database("table");
    database.exec(
        "CREATE TABLE Calendario (ID INT AUTO_INCREMENT PRIMARY KEY, Serie VARCHAR(7), Nota VARCHAR(20));"
        "INSERT INTO Calendario (Serie, Nota) VALUES ('2022-01','a'),('2022-02','b');");
    Connection connection("LIGA");
    connection.setSettings(database.settings());
    Table table("Calendario");
    table.setConnection(&connection);
    table.open();
    EXPECT_EQ(table.recordCount(), 2);

    int inserted = 0;
    table.afterInsert = [&](Table& t) {
        ++inserted;
        t.setValue("Serie", "2022-01");
    };
    // append runs afterInsert, which fills Serie before the caller sets Nota.
    table.append();
    table.setValue("Nota", "it's new");
    table.post();
    EXPECT_EQ(inserted, 1);
    // Two rows already exist, so the new auto-increment ID is 3.
    EXPECT_EQ(table.text("ID"), "3"); // the key filled by the database is read back
    EXPECT_EQ(table.text("Nota"), "it's new");

    table.edit();
    table.setValue("Nota", "changed");
    table.cancel();
    EXPECT_EQ(table.text("Nota"), "it's new");

    table.edit();
    table.setValue("Nota", "changed");
    table.post();
    EXPECT_EQ(table.text("ID"), "3");

    // Another session sees the writes: nothing is left in an open transaction.
    Connection other("OTHER");
    other.setSettings(database.settings());
    Query check;
    check.setConnection(&other);
    check.setSql("Select Nota from Calendario where ID = 3");
    check.open();
    EXPECT_EQ(check.text("Nota"), "changed");

    // Row 1 ('a') and the new row 3 ('changed') have Serie 2022-01; setFilter(nullptr) shows all
    // three again.
    table.setFilterEquals("Serie", "2022-01");
    EXPECT_EQ(table.recordCount(), 2);
    QStringList notes;
    for (table.first(); !table.eof(); table.next())
        notes << table.text("Nota");
    EXPECT_EQ(notes, (QStringList{"a", "changed"}));
    table.setFilter(nullptr);
    EXPECT_EQ(table.recordCount(), 3);

    table.append();
    table.setValue("Serie", "TOO-LONG-CODE");
    // 'TOO-LONG-CODE' does not fit VARCHAR(7).
    EXPECT_THROW(table.post(), DbError); // strict mode refuses; the table stays in insert state
    EXPECT_EQ(table.state(), Table::State::Insert);
    table.cancel();
    // After cancel neither an insert nor an edit is active, so setValue throws.
    EXPECT_THROW(table.setValue("Nota", "x"), DbError);
    // A name that is not a plain identifier is refused by the constructor, before any SQL is
    // built.
    EXPECT_THROW(Table("x; drop table y"), DbError);
}
