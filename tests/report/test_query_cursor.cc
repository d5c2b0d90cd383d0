// A db::Query as report data: the query's own row follows the cursor and footers see the old group.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "platform/report/TextDump.h"
#include "support/Services.h"

#include <gtest/gtest.h>

using namespace report;

// The table holds two A rows and one B row ordered by n, so the A footer prints after row 2, once
// the cursor already stands on row 3; the expected "fin A" shows the footer's record is still the
// last A row.
TEST(QueryCursor, LaysOutTheQueryRowsWithLookback) {
    testsupport::ScratchDatabase database("report_cursor");
    database.exec("CREATE TABLE t (g CHAR(1), n INT);"
                  "INSERT INTO t VALUES ('A', 1), ('A', 2), ('B', 3);");
    db::Connection connection("REPORT_CURSOR");
    connection.setSettings(database.settings());
    db::Query query;
    query.setConnection(&connection);
    query.setSql("SELECT g, n FROM t ORDER BY n");
    query.open();

    ReportDefinition r;
    Group g;
    g.key = Group::onField("g");
    g.header.height = 50;
    g.footer = Band{};
    g.footer->height = 50;
    g.footer->elements = {computed("F", QRectF(0, 0, 400, 40),
                                   [](const Record& rec) { return "fin " + rec.value("g").toString(); })};
    r.groups.push_back(g);
    r.detail.height = 50;
    r.detail.elements = {fieldText("n", QRectF(0, 0, 400, 40), "n")};
    QStringList seen; // the query's own current row while each detail prints
    // The callback reads the query itself, not the band's record, so the expected {"1", "2", "3"}
    // shows the query stands on each detail's own row while that detail prints.
    r.detail.beforePrint = [&](BandEvent&) { seen << query.text("n"); };

    QueryCursor cursor(query);
    const Document d = layoutReport(r, cursor);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(pageLines(d.pages[0]), (QStringList{"1", "2", "fin A", "3", "fin B"}));
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));

    query.close();
    // A cursor over a closed query gives no rows, so the layout produces no pages, not an empty
    // page.
    QueryCursor closed(query);
    EXPECT_TRUE(layoutReport(r, closed).pages.empty());
}
