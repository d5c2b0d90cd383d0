// The layout pass on small synthetic reports: a 1000 x 1000 page without margins, a page header and a
// page footer of 100 each, so 800 units of body; bands of 100 unless a case says otherwise.
#include "platform/report/BandRenderer.h"
#include "platform/report/Layout.h"
#include "platform/report/TextDump.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>

using namespace report;

// Lets gtest print a QString as quoted text in failure messages.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Every character half an em wide, lines 1.2 em: layout does not depend on the fonts installed.
class FixedMeasurer : public TextMeasurer {
public:
    // Width is characters × point size × kPoint × 0.5, so five characters at 10 pt take the width
    // of 25 points.
    Length width(const QString& text, const FontSpec& font) const override {
        return text.size() * font.pointSize * kPoint * 0.5;
    }
    // At 10 pt a line is 12 points high, about 42 units: 2.4 times the 17.6 of a character.
    Length lineHeight(const FontSpec& font) const override { return font.pointSize * kPoint * 1.2; }
};

// An invalid QVariant turns into an empty string here.
QString field(const Record& r, const char* name) {
    return r.value(name).toString();
}

Band bandOf(const QString& name, Length height, std::vector<Element> elements) {
    Band b;
    b.name = name;
    b.height = height;
    b.elements = std::move(elements);
    return b;
}

// The computed element is named after the band, which is how later tests reach it with
// element("D").
Band textBand(const QString& name, Length height, std::function<QString(const Record&)> text) {
    Band b;
    b.name = name;
    b.height = height;
    b.elements.push_back(computed(name, QRectF(0, 0, 400, 50), std::move(text)));
    return b;
}

// Footer lines read like "FA\t2": the group value, then the running count after a tab; the true
// flag is the per-group reset that the summary's counts, passed false, do without.
Group groupOn(const char* fieldName) {
    Group g;
    g.name = fieldName;
    g.key = Group::onField(fieldName);
    g.header = textBand("H", 100, [=](const Record& r) { return "H" + field(r, fieldName); });
    g.footer = textBand("F", 100, [=](const Record& r) { return "F" + field(r, fieldName); });
    g.footer->elements.push_back(runningCount("count", QRectF(500, 0, 400, 50), true));
    return g;
}

// Page header "PH n", one group on field g with a count in its footer, detail "Dn", page footer
// "PF n/m".
ReportDefinition baseReport() {
    ReportDefinition r;
    r.page.paper = QSizeF(1000, 1000);
    r.page.margins = Margins{0, 0, 0, 0};
    r.pageHeader = bandOf("PH", 100, {pageNumber(QRectF(0, 0, 400, 50), "PH %1")});
    // %1 is the page number and %2 the page count, or the group's own page count when numbering
    // restarts per group.
    r.pageFooters.push_back(bandOf("PF", 100, {pageNumber(QRectF(0, 0, 400, 50), "PF %1/%2")}));
    r.groups.push_back(groupOn("g"));
    r.detail = textBand("D", 100, [](const Record& rec) { return "D" + field(rec, "n"); });
    return r;
}

// Rows (g, n, v) with n counting from 1 and v = n unless given.
MemoryCursor rowsOf(const QStringList& groups, const std::vector<int>& values = {}) {
    // Example: groups {"A","B"} with values {10} give the rows (A,1,10) and (B,2,2).
    std::vector<QVariantList> rows;
    for (int i = 0; i < groups.size(); ++i)
        rows.push_back({groups[i], i + 1, i < int(values.size()) ? values[i] : i + 1});
    return MemoryCursor({"g", "n", "v"}, std::move(rows));
}

QStringList repeat(const QString& g, int n) {
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << g;
    return list;
}

Document layOut(const ReportDefinition& r, Cursor& rows) {
    // Static, so the pointer handed to LayoutOptions outlives every call; the fixed print moment
    // makes the printed date and time lines predictable.
    static const FixedMeasurer measurer;
    return layoutReport(r, rows, LayoutOptions{&measurer, QDateTime(QDate(2024, 5, 6), QTime(21, 7, 3)), {}});
}

std::vector<QStringList> linesByPage(const Document& d) {
    std::vector<QStringList> pages;
    for (const Page& p : d.pages)
        pages.push_back(pageLines(p));
    return pages;
}

QStringList details(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("D%1").arg(i);
    return list;
}

struct FlowCase {
    const char* name;
    // May be null: the base report is then used as it is.
    std::function<void(ReportDefinition&)> change;
    QStringList groups;      // the g of each row
    std::vector<int> values; // the v of each row (default n)
    std::vector<QStringList> pages;
};

class Flow : public testing::TestWithParam<FlowCase> {};

TEST_P(Flow, PagesHoldTheExpectedLines) {
    const FlowCase& c = GetParam();
    ReportDefinition r = baseReport();
    // Each case changes a fresh base report, so no change leaks into the next case.
    if (c.change)
        c.change(r);
    MemoryCursor rows = rowsOf(c.groups, c.values);
    EXPECT_EQ(linesByPage(layOut(r, rows)), c.pages);
}

const FlowCase flowCases[] = {
    {"HeaderOnFirstPageFooterOnLastAndPageCount",
     nullptr,
     repeat("A", 2),
     {},
     {{"PH 1", "HA", "D1", "D2", "FA\t2", "PF 1/1"}}},
    {"FirstPageHeaderAndLastPageFooterOff",
     [](ReportDefinition& r) {
         // Worked: without the page header, page 1 has 900 units of body, enough for HA and
         // D1..D8; page 2 gets its header, D9 and FA, but no footer.
         r.firstPageHeader = false;
         r.lastPageFooter = false;
     },
     repeat("A", 9),
     {},
     {QStringList{"HA"} + details(1, 8) + QStringList{"PF 1/2"}, {"PH 2", "D9", "FA\t9"}}},
    {"GroupHeaderReprintedOnNewPage",
     [](ReportDefinition& r) { r.groups[0].reprintOnNewPage = true; },
     repeat("A", 9),
     {},
     {QStringList{"PH 1", "HA"} + details(1, 7) + QStringList{"PF 1/2"},
      {"PH 2", "HA", "D8", "D9", "FA\t9", "PF 2/2"}}},
    {"GroupHeaderNotReprintedWithoutTheFlag",
     nullptr,
     repeat("A", 9),
     {},
     {QStringList{"PH 1", "HA"} + details(1, 7) + QStringList{"PF 1/2"},
      {"PH 2", "D8", "D9", "FA\t9", "PF 2/2"}}},
    // A: header, 5 details and footer fill 700 of 800; B's header would fit in the last 100 but its
    // first detail would not.
    {"HeaderLeftAtPageBottomWithoutKeepWithNext",
     nullptr,
     repeat("A", 5) + repeat("B", 1),
     {},
     {QStringList{"PH 1", "HA"} + details(1, 5) + QStringList{"FA\t5", "HB", "PF 1/2"},
      {"PH 2", "D6", "FB\t1", "PF 2/2"}}},
    {"KeepWithNextMovesTheHeaderAlong",
     [](ReportDefinition& r) { r.groups[0].header.keepWithNext = true; },
     repeat("A", 5) + repeat("B", 1),
     {},
     {QStringList{"PH 1", "HA"} + details(1, 5) + QStringList{"FA\t5", "PF 1/2"},
      {"PH 2", "HB", "D6", "FB\t1", "PF 2/2"}}},
    {"NewPageOnChange",
     [](ReportDefinition& r) { r.groups[0].newPageOnChange = true; },
     repeat("A", 2) + repeat("B", 1),
     {},
     {{"PH 1", "HA", "D1", "D2", "FA\t2", "PF 1/2"}, {"PH 2", "HB", "D3", "FB\t1", "PF 2/2"}}},
    // Each group from a page of its own numbered 1, "of m" counting the group's pages only.
    {"RestartPageNumbersPerGroup",
     [](ReportDefinition& r) { r.groups[0].restartPageNumbers = true; },
     repeat("A", 9) + repeat("B", 1),
     {},
     {QStringList{"PH 1", "HA"} + details(1, 7) + QStringList{"PF 1/2"},
      {"PH 2", "D8", "D9", "FA\t9", "PF 2/2"},
      {"PH 1", "HB", "D10", "FB\t1", "PF 1/1"}}},
    // Counts reset after each group footer; the summary's grand count and sum never reset. Details
    // with a negative v are suppressed and count nowhere.
    {"TotalsSkipSuppressedBandsAndResetPerGroup",
     [](ReportDefinition& r) {
         // Row 2 has v = -5 and is suppressed, so FA counts D1 and D3, giving 2; the summary
         // counts 4 rows and sums 10 + 20 + 1 + 2 = 33. Page 1 holds eight bands of 100, filling
         // its 800, so the summary goes to page 2.
         r.detail.beforePrint = [](BandEvent& e) { e.print = e.record.value("v").toInt() >= 0; };
         // The false flag keeps these totals running over the whole report.
         r.summary = bandOf("S", 100,
                            {runningCount("all", QRectF(0, 0, 400, 50), false),
                             runningSum("sum", QRectF(500, 0, 400, 50), "v", false)});
     },
     {"A", "A", "A", "B", "B"},
     {10, -5, 20, 1, 2},
     {{"PH 1", "HA", "D1", "D3", "FA\t2", "HB", "D4", "D5", "FB\t2", "PF 1/2"}, {"PH 2", "4\t33", "PF 2/2"}}},
};

INSTANTIATE_TEST_SUITE_P(Layout, Flow, testing::ValuesIn(flowCases),
                         [](const testing::TestParamInfo<FlowCase>& info) {
                             // The case's name becomes the suffix of the test name.
                             return std::string(info.param.name);
                         });

TEST(Layout, EmptyDataGivesNoPages) {
    ReportDefinition r = baseReport();
    bool started = false;
    // onStart runs even when the cursor yields no row.
    r.onStart = [&](ReportDefinition&) { started = true; };
    MemoryCursor rows = rowsOf({});
    EXPECT_TRUE(layOut(r, rows).pages.empty());
    EXPECT_TRUE(started);
}

TEST(Layout, FootersSeeTheOldGroupAndAnOuterBreakRestartsInnerGroups) {
    ReportDefinition r = baseReport();
    // With no page bands and a page 5000 tall, everything lands on one page, so only the order of
    // the group bands is checked.
    r.pageHeader.reset();
    r.pageFooters.clear();
    r.groups.clear();
    Group outer = groupOn("o");
    Group inner = groupOn("i");
    r.groups = {outer, inner};
    r.page.paper = QSizeF(1000, 5000);
    // Rows (x,1), (x,2), (y,2): i changes within x, then o changes while i stays 2.
    MemoryCursor rows({"o", "i", "n"}, {{"x", 1, 1}, {"x", 2, 2}, {"y", 2, 3}});
    const Document d = layOut(r, rows);
    ASSERT_EQ(d.pages.size(), 1u);
    // Fx, not Fy: footers print with the values of the group they close; the outer break closes
    // the inner group (F2) and reopens it (H2) even though i did not change.
    EXPECT_EQ(pageLines(d.pages[0]), (QStringList{"Hx", "H1", "D1", "F1\t1", "H2", "D2", "F2\t1", "Fx\t2",
                                                  "Hy", "H2", "D3", "F2\t1", "Fy\t1"}));
}

TEST(Layout, BeforePrintChangesStayForTheRunAndAfterPrintSeesSuppression) {
    ReportDefinition r = baseReport();
    r.detail.elements.push_back(label("note", QRectF(500, 0, 400, 50), "nota"));
    QList<bool> printed;
    // Row 2 is suppressed; from row 3 on, the note is hidden and D is red, and row 4, which this
    // callback leaves alone, shows that the changes persist: "D4" has no note.
    r.detail.beforePrint = [](BandEvent& e) {
        const int n = e.record.value("n").toInt();
        e.print = n != 2;
        if (n == 3) {
            e.band.element("note")->visible = false;
            e.band.element("D")->color = Qt::red;
        }
    };
    // afterPrint still runs for the suppressed row and reports printed as false.
    r.detail.afterPrint = [&](BandEvent& e) { printed << e.printed; };
    MemoryCursor rows = rowsOf(repeat("A", 4));
    const Document d = layOut(r, rows);
    EXPECT_EQ(pageLines(d.pages[0]), (QStringList{"PH 1", "HA", "D1\tnota", "D3", "D4", "FA\t3", "PF 1/1"}));
    EXPECT_EQ(printed, (QList<bool>{true, false, true, true}));
    // The bands of page 1 are PH, HA, D1, D3 and D4, so index 4 is row 4.
    const PlacedBand& d4 = d.pages[0].bands[4];
    EXPECT_EQ(std::get<TextItem>(d4.items[0]).color, QColor(Qt::red)) << "a change made by a callback stays";

    // The definition itself is untouched: a second run starts from it again.
    MemoryCursor again = rowsOf(repeat("A", 4));
    // Layout works on its own copy of the definition: the same lines come out again and the
    // definition's D stays black.
    EXPECT_EQ(linesByPage(layOut(r, again)), linesByPage(d));
    EXPECT_EQ(r.detail.element("D")->color, QColor(Qt::black));
}

TEST(Layout, TwoColumnsFlowLeftThenRightAndFullWidthBandsGoBelowTheTallerColumn) {
    ReportDefinition r = baseReport();
    r.page.columns = 2;
    r.groups[0].reprintOnNewPage = true;
    r.groups[0].footer.reset();
    r.groups[0].header.height = 100;
    r.columnHeader = textBand("CH", 50, [](const Record&) { return QStringLiteral("CH"); });
    // Worked: each column has 750 below its header; the left takes HA 100 plus four details of 150
    // (700), as a fifth would need 850, and the right takes five, exactly 750.
    r.detail.height = 150;
    r.summary = textBand("S", 100, [](const Record&) { return QStringLiteral("S"); });
    // Per column: column header 50, then 750 for bands: the group header and 4 details in the left
    // column, 5 details in the right; the 11th detail starts page 2.
    MemoryCursor rows = rowsOf(repeat("A", 12));
    const Document d = layOut(r, rows);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(pageLines(d.pages[0]), (QStringList{"PH 1", "CH", "HA"} + details(1, 4) + QStringList{"CH"} +
                                      details(5, 9) + QStringList{"PF 1/2"}));
    // Page 2 reprints HA and fills only the left column, so it has one column header.
    EXPECT_EQ(pageLines(d.pages[1]), (QStringList{"PH 2", "CH", "HA", "D10", "D11", "D12", "S", "PF 2/2"}));

    // Returns the box of the band holding the text, not the box of the text item.
    auto box = [&](int page, const QString& text) {
        for (const PlacedBand& b : d.pages[page].bands)
            for (const Item& i : b.items)
                if (auto* t = std::get_if<TextItem>(&i); t && t->text == text)
                    return b.box;
        ADD_FAILURE() << text.toStdString() << " not on page " << page + 1;
        return QRectF();
    };
    EXPECT_EQ(box(0, "PH 1"), QRectF(0, 0, 1000, 100)) << "page header is full width";
    // D1 sits below the page header 100, the column header 50 and the group header 100, at 250,
    // half the page wide.
    EXPECT_EQ(box(0, "D1"), QRectF(0, 250, 500, 150));
    EXPECT_EQ(box(0, "D5"), QRectF(500, 150, 500, 150)) << "right column starts below its column header";
    // Page 2: left column ends at 100 + 50 + 100 + 3 * 150 = 700; the summary starts there.
    EXPECT_EQ(box(1, "S"), QRectF(0, 700, 1000, 100));
    EXPECT_EQ(box(1, "PF 2/2"), QRectF(0, 900, 1000, 100));
}

TEST(Layout, ABandTallerThanAPageIsCutAndTheReportGoesOn) {
    ReportDefinition r = baseReport();
    r.detail.height = 2000;
    // The label at 1500 lies beyond the 800 units a page can show, so it is lost in the cut:
    // "abajo" never appears.
    r.detail.elements.push_back(label("low", QRectF(0, 1500, 400, 50), "abajo"));
    MemoryCursor rows = rowsOf(repeat("A", 2));
    const Document d = layOut(r, rows);
    // Each detail starts on a fresh page and is cut at its footer line.
    ASSERT_EQ(d.pages.size(), 4u);
    // The 2000-unit detail does not fit the 700 left after HA, so page 1 holds only the headers.
    EXPECT_EQ(pageLines(d.pages[0]), (QStringList{"PH 1", "HA", "PF 1/4"}));
    EXPECT_EQ(pageLines(d.pages[1]), (QStringList{"PH 2", "D1", "PF 2/4"}));
    EXPECT_EQ(pageLines(d.pages[2]), (QStringList{"PH 3", "D2", "PF 3/4"}));
    EXPECT_EQ(pageLines(d.pages[3]), (QStringList{"PH 4", "FA\t2", "PF 4/4"}));
    const PlacedBand& cut = d.pages[1].bands[1];
    EXPECT_TRUE(cut.clipped);
    // Starts below the 100 of the page header and is 800 high, the whole body.
    EXPECT_EQ(cut.box, QRectF(0, 100, 1000, 800));
}

TEST(Layout, WrappedTextStretchesItsBand) {
    ReportDefinition r = baseReport();
    r.pageHeader.reset();
    r.pageFooters.clear();
    r.groups.clear();
    // 10 pt at half an em per character: about 17.6 units a character, so 20 characters a line.
    Element memo = fieldText("memo", QRectF(0, 10, 360, 42), "g");
    memo.wordWrap = true;
    memo.autoStretch = true;
    r.detail.elements.push_back(memo);
    MemoryCursor rows = rowsOf({"uno dos tres cuatro cinco seis siete ocho nueve", "corto"});
    const Document d = layOut(r, rows);
    ASSERT_EQ(d.pages.size(), 1u);
    const auto& bands = d.pages[0].bands;
    const Length line = 10 * kPoint * 1.2;
    EXPECT_EQ(pageLines(d.pages[0]),
              (QStringList{"D1\tuno dos tres cuatro", "cinco seis siete", "ocho nueve", "D2\tcorto"}));
    // The band grows to the memo's top of 10 plus three lines, about 137, past its own 100.
    EXPECT_DOUBLE_EQ(bands[0].box.height(), 10 + 3 * line);
    EXPECT_DOUBLE_EQ(bands[1].box.top(), bands[0].box.bottom());
    EXPECT_DOUBLE_EQ(bands[1].box.height(), 100) << "a short text keeps the band's own height";
}

TEST(Layout, WrapBreaksAWordLongerThanTheLine) {
    const FixedMeasurer m;
    const FontSpec font;
    const Length perChar = font.pointSize * kPoint * 0.5;
    // "abcdefghij" is cut into pieces of four; "ij xy" would take five characters, so xy gets a
    // line of its own; the empty line between two newlines is kept.
    EXPECT_EQ(wrapText("abcdefghij xy", 4 * perChar, font, m), (QStringList{"abcd", "efgh", "ij", "xy"}));
    EXPECT_EQ(wrapText("a\n\nb", 10 * perChar, font, m), (QStringList{"a", "", "b"}));
}

TEST(Layout, PageNumberDateTimeAndFieldFormats) {
    ReportDefinition r = baseReport();
    r.pageFooters[0].elements.push_back(printDate(QRectF(0, 50, 300, 50)));
    r.pageFooters[0].elements.push_back(printTime(QRectF(600, 50, 300, 50)));
    Element amount = fieldText("amount", QRectF(500, 0, 400, 50), "v");
    // 2.5 prints as "2.50"; the null v of row 2 converts to 0 and prints "0.00".
    amount.format = [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); };
    r.detail.elements.push_back(amount);
    MemoryCursor rows({"g", "n", "v"}, {{"A", 1, 2.5}, {"A", 2, QVariant()}});
    const Document d = layOut(r, rows);
    // The date and time, placed at y 50 below the page number, form a line of their own after "PF
    // 1/1".
    EXPECT_EQ(pageLines(d.pages[0]),
              (QStringList{"PH 1", "HA", "D1\t2.50", "D2\t0.00", "FA\t2", "PF 1/1", "06/05/2024\t21:07:03"}));
    EXPECT_EQ(displayText(QVariant()), "");
    // Dates display as day/month/year; a null QVariant gives an empty string.
    EXPECT_EQ(displayText(QVariant(QDate(2019, 3, 28))), "28/03/2019");
    EXPECT_EQ(displayText(QVariant(0.25)), "0.25");
}

} // namespace

namespace {

std::vector<ImageItem> imagesOfFirstPage(const Document& d) {
    std::vector<ImageItem> images;
    for (const PlacedBand& b : d.pages[0].bands)
        for (const Item& i : b.items)
            if (auto* image = std::get_if<ImageItem>(&i))
                images.push_back(*image);
    return images;
}

TEST(Layout, PicturesArePlacedInTheirBoxAtNoMoreThanPrintResolution) {
    ReportDefinition r = baseReport();
    r.detail.elements.push_back(picture("photo", QRectF(500, 10, 254, 127))); // 1 x 0.5 in
    r.detail.beforePrint = [](BandEvent& e) {
        const int width = e.record.value("v").toInt();
        // Each row's picture is v wide and half as tall; row 2 gets a null image instead.
        QImage image(width, width / 2, QImage::Format_RGB32);
        e.band.element("photo")->image = e.record.value("n").toInt() == 2 ? QImage() : image;
    };
    MemoryCursor rows = rowsOf(repeat("A", 3), {1000, 1000, 100});
    const std::vector<ImageItem> images = imagesOfFirstPage(layOut(r, rows));
    ASSERT_EQ(images.size(), 2u) << "no picture, no item";
    // Top 210 is the page header 100, the group header 100 and the element's own 10.
    EXPECT_EQ(images[0].box, QRectF(500, 210, 254, 127));
    EXPECT_EQ(images[0].image.size(), QSize(300, 150)) << "300 dpi of the box, aspect kept";
    EXPECT_EQ(images[1].image.size(), QSize(100, 50)) << "a small picture is kept as it is";
}

TEST(Layout, FetchedPicturesGoThroughAsTheirBytesAndAreDecodedAtTheirBoxsResolution) {
    const struct {
        const char* what;
        QByteArray bytes;
        QSize size;         // read from the header
        int jpegComponents; // 0: not one a PDF takes as it is
    } cases[] = {
        {"colour JPEG", encodedImage({1000, 500}, "JPEG", QImage::Format_RGB32), {1000, 500}, 3},
        {"grey JPEG", encodedImage({1000, 500}, "JPEG", QImage::Format_Grayscale8), {1000, 500}, 1},
        {"PNG", encodedImage({1000, 500}, "PNG", QImage::Format_ARGB32), {1000, 500}, 0},
        {"small JPEG", encodedImage({100, 50}, "JPEG", QImage::Format_RGB32), {100, 50}, 3},
        {"not a picture", QByteArray("<html>404</html>"), {0, 0}, 0},
    };
    for (const auto& c : cases) {
        // plainJpegComponents is 3 for a colour JPEG, 1 for a grey one, and 0 for PNG and for
        // bytes that are not a picture.
        const Picture picture = Picture::fromEncoded(c.bytes);
        EXPECT_EQ(picture.size(), c.size) << c.what;
        EXPECT_EQ(picture.plainJpegComponents(), c.jpegComponents) << c.what;
        ReportDefinition r = baseReport();
        r.detail.elements.push_back(
            report::picture("photo", QRectF(500, 10, 254, 127), picture)); // 1 x 0.5 in
        MemoryCursor rows = rowsOf({"A"});
        const std::vector<ImageItem> images = imagesOfFirstPage(layOut(r, rows));
        // Bytes that do not decode give a size of 0 x 0 and no image item at all.
        if (c.size.isEmpty()) {
            EXPECT_TRUE(images.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(images.size(), 1u) << c.what;
        // Equal data pointers show that the item holds the very buffer passed in.
        EXPECT_EQ(images[0].image.bytes().constData(), c.bytes.constData()) << c.what << ": the same bytes";
        const QImage painted = imageForBox(images[0].image, images[0].box);
        // A 1000 x 500 picture comes down to 300 x 150; the 100 x 50 one stays as it is.
        EXPECT_EQ(painted.size(), c.size.boundedTo({300, 150})) << c.what << ": 300 dpi of the box at most";
        // A flat picture: the middle of the box shows the colour of the full-size picture.
        const QColor full = QImage::fromData(c.bytes).pixelColor(0, 0);
        const QColor middle = painted.pixelColor(painted.width() / 2, painted.height() / 2);
        // A summed channel difference of up to 6 absorbs the small shifts of JPEG encoding and
        // scaling.
        EXPECT_LE(std::abs(full.red() - middle.red()) + std::abs(full.green() - middle.green()) +
                      std::abs(full.blue() - middle.blue()),
                  6)
            << c.what << " " << full.name().toStdString() << " " << middle.name().toStdString();
    }
}

} // namespace

// A one-line text wider than its box: a decimal number is rounded to the decimals that fit, a name wraps
// at blanks onto the lines the box has room for, anything else is set smaller; no text runs past its box.
TEST(Layout, TextsWiderThanTheirBoxesFitThem) {
    const FixedMeasurer measurer;
    const Length perChar = 10 * kPoint * 0.5; // at 10 pt
    const Length line = 10 * kPoint * 1.2;
    const struct {
        const char* text;
        QSizeF box;
        QStringList printed; // the lines as printed
        double points;       // their size
    } cases[] = {
        {"Corto", {10 * perChar, 50}, {"Corto"}, 10},
        {"105.769230769231", {6 * perChar, 50}, {"105.77"}, 10},
        {"-3.75", {2 * perChar, 50}, {"-4"}, 10},
        {"1234567", {6 * perChar, 50}, {"1234567"}, 8.5},
        {"Tejada Lantigua", {10 * perChar, 2 * line + 1}, {"Tejada", "Lantigua"}, 10},
        {"Tejada Lantigua", {10 * perChar, 50}, {"Tejada Lantigua"}, 6.5},
        {"Marte Polanco, Oscar", {10 * perChar, 2 * line + 1}, {"Marte Polanco, Oscar"}, 5},
    };
    // Worked: in 6 characters "105.769230769231" keeps two decimals; "-3.75" in 2 keeps none and
    // becomes "-4"; "1234567" has no decimals to drop, so it is set at the largest half point with
    // 7 × s ≤ 60, which is 8.5. "Tejada Lantigua" wraps at its blank where two lines fit, but in a
    // box 50 high only one 42-unit line fits, so it shrinks to 6.5 (15 × 6.5 ≤ 100).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReportDefinition r;
        r.page.paper = QSizeF(1000, 1000);
        r.page.margins = Margins{0, 0, 0, 0};
        Element e = label("t", QRectF(QPointF(100, 0), c.box), QString::fromUtf8(c.text));
        e.alignment = Qt::AlignRight | Qt::AlignVCenter;
        r.detail = bandOf("D", 100, {e});
        MemoryCursor rows = rowsOf({"A"});
        // "Marte Polanco, Oscar" would need three lines ("Marte", "Polanco,", "Oscar") in a box
        // with room for two, so it stays one line at 5 pt, where its 20 characters exactly fill
        // the width.
        const Document d = layOut(r, rows);
        ASSERT_EQ(d.pages.size(), 1u);
        QStringList printed;
        for (const auto& item : d.pages[0].bands.at(0).items) {
            const auto& t = std::get<TextItem>(item);
            printed << t.text;
            EXPECT_EQ(t.font.pointSize, c.points);
            // The 0.05 allows for floating-point rounding.
            EXPECT_LE(measurer.width(t.text, t.font), t.box.width() + 0.05);
            EXPECT_GE(t.box.top(), 0);
            // Wrapped lines too must lie within the box's height.
            EXPECT_LE(t.box.bottom(), c.box.height() + 0.05);
            EXPECT_EQ(t.alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        }
        EXPECT_EQ(printed, c.printed);
    }
}
