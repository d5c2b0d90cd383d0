// Grid to PDF: headings and the page frame on every page, every row once, columns within the page.
#include "platform/export/GridPdf.h"
#include "platform/export/PdfFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exporting;

namespace {

// Texts of the page's bands of one kind, top to bottom, left to right, one list per band.
QList<QStringList> bandTexts(const report::Page& page, report::BandKind kind) {
    // stable_sort orders items by left edge only and keeps the band's own order among items that
    // start at the same x. Lines and other non-text items are skipped.
    QList<QStringList> bands;
    for (const report::PlacedBand& band : page.bands) {
        if (band.kind != kind)
            continue;
        std::vector<const report::TextItem*> items;
        for (const report::Item& item : band.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                items.push_back(t);
        std::stable_sort(items.begin(), items.end(),
                         [](auto* a, auto* b) { return a->box.left() < b->box.left(); });
        QStringList texts;
        for (const auto* t : items)
            texts << t->text;
        bands << texts;
    }
    return bands;
}

// The right edge of everything on the page.
double rightmost(const report::Page& page) {
    // A line counts by the larger of its two x ends, and every other item by the right edge of its
    // box. A page with nothing on it gives 0.
    double right = 0;
    for (const report::PlacedBand& band : page.bands)
        for (const report::Item& item : band.items)
            std::visit(
                [&](const auto& i) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(i)>, report::LineItem>)
                        right = std::max({right, i.line.x1(), i.line.x2()});
                    else
                        right = std::max(right, i.box.right());
                },
                item);
    return right;
}

// Column 0 holds a name with non-ASCII letters, and every other column holds r·10 + c, so row 3,
// column 2 holds "32".
std::unique_ptr<QStandardItemModel> grid(int rows, const QStringList& headings) {
    auto model = std::make_unique<QStandardItemModel>(rows, int(headings.size()));
    model->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < headings.size(); ++c)
            model->setItem(r, c,
                           new QStandardItem(c == 0 ? QStringLiteral("Jugador Núñez %1").arg(r)
                                                    : QString::number(r * 10 + c)));
    return model;
}

// The tests check the first text as the document title and page header, the second in every
// footer, and the third as the PDF creator.
const GridPdfSettings kSettings{"Numeritos BATEO Serie 2022 (Liga Ñ).PDF", "Tel. 555-0100 / liga@example.com",
                                "Fabricante S.A."};
// This is the right margin the content must keep. The checks allow one unit of rounding past it.
constexpr double kMargin = 20 * report::kPoint;

} // namespace

// Column 3, "Oculta", is left out of the visible list, so every header band and detail band has
// four texts: row 7 prints Jugador Núñez 7, 71, 72 and 74.
TEST(GridPdf, EveryPageHasTheFrameAndTheHeadingsAndEveryRowPrintsOnce) {
    const QStringList headings{"Nombre", "VB", "H", "Oculta", "AVG"};
    auto model = grid(150, headings);
    const QList<int> visible{0, 1, 2, 4};
    const report::Document doc = gridPdfDocument(*model, visible, kSettings, report::QtTextMeasurer());
    ASSERT_GE(doc.pages.size(), 3u);
    EXPECT_EQ(doc.title, kSettings.header);
    EXPECT_LT(doc.pageSize.width(), doc.pageSize.height()); // a narrow grid stays portrait

    QList<QStringList> printed;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const report::Page& page = doc.pages[p];
        // The page header and the column headings must repeat on every page, not only on the
        // first.
        EXPECT_EQ(bandTexts(page, report::BandKind::PageHeader), (QList<QStringList>{{kSettings.header}}));
        EXPECT_EQ(bandTexts(page, report::BandKind::ColumnHeader),
                  (QList<QStringList>{{"Nombre", "VB", "H", "AVG"}}));
        const QList<QStringList> footer = bandTexts(page, report::BandKind::PageFooter);
        ASSERT_EQ(footer.size(), 1);
        EXPECT_TRUE(footer[0].contains("Powered by KELMARO"));
        EXPECT_TRUE(footer[0].contains(kSettings.contactLine));
        // contains() matches a whole item, so the page number must be a text of its own.
        EXPECT_TRUE(footer[0].contains(QString::number(p + 1)));
        // Detail bands are gathered across pages in page order, so the loop below checks both that
        // each row prints once and that rows keep their order.
        printed << bandTexts(page, report::BandKind::Detail);
        EXPECT_LE(rightmost(page), doc.pageSize.width() - kMargin + 1);
    }
    // Exactly 150 detail bands over all pages means no row is lost or repeated at a page break.
    ASSERT_EQ(printed.size(), 150);
    for (int r = 0; r < 150; ++r)
        EXPECT_EQ(printed[r],
                  (QStringList{QStringLiteral("Jugador Núñez %1").arg(r), QString::number(r * 10 + 1),
                               QString::number(r * 10 + 2), QString::number(r * 10 + 4)}));
}

// With 34 columns the page must turn to landscape, and all five rows must fit on one page.
TEST(GridPdf, AWideGridTurnsThePageAndStillFitsItsWidth) {
    QStringList headings;
    for (int c = 0; c < 34; ++c)
        headings << QStringLiteral("Columna %1").arg(c);
    auto model = grid(5, headings);
    QList<int> all;
    for (int c = 0; c < 34; ++c)
        all << c;
    const report::Document doc = gridPdfDocument(*model, all, kSettings, report::QtTextMeasurer());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_GT(doc.pageSize.width(), doc.pageSize.height());
    EXPECT_LE(rightmost(doc.pages[0]), doc.pageSize.width() - kMargin + 1);
    EXPECT_EQ(bandTexts(doc.pages[0], report::BandKind::ColumnHeader)[0], headings);
    EXPECT_EQ(bandTexts(doc.pages[0], report::BandKind::Detail).size(), 5);
}

// With no rows, the page still carries the headings, and any detail band present must be empty.
TEST(GridPdf, AnEmptyGridGivesOnePageWithTheHeadings) {
    auto model = grid(0, {"Nombre", "AVG"});
    const report::Document doc = gridPdfDocument(*model, {0, 1}, kSettings, report::QtTextMeasurer());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(bandTexts(doc.pages[0], report::BandKind::ColumnHeader),
              (QList<QStringList>{{"Nombre", "AVG"}}));
    for (const QStringList& band : bandTexts(doc.pages[0], report::BandKind::Detail))
        EXPECT_TRUE(band.isEmpty());
}

// The written file, read by poppler: the same pages and texts, and the document's author and creator.
TEST(GridPdf, TheFileReadsBackWithItsPagesAndProperties) {
    QTemporaryDir dir;
    const QString path = dir.filePath("numeritos.pdf");
    auto model = grid(150, {"Nombre", "VB", "H"});
    writeGridPdf(*model, {0, 1, 2}, kSettings, path);
    // The page count comes from a second layout of the same grid and settings, and the written
    // file must match it.
    const int pages =
        int(gridPdfDocument(*model, {0, 1, 2}, kSettings, report::QtTextMeasurer()).pages.size());

    QProcess text;
    // pdftotext writes to standard output ("-"), and -layout keeps each row on one line so the
    // regular expressions can match a whole row.
    text.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList pageTexts =
        QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    QString all;
    for (const QString& page : pageTexts) {
        EXPECT_TRUE(page.contains(kSettings.header));
        EXPECT_TRUE(page.contains(QRegularExpression("Nombre\\s+VB\\s+H")));
        EXPECT_TRUE(page.contains("Powered by KELMARO"));
        all += page;
    }
    for (int r = 0; r < 150; ++r)
        EXPECT_TRUE(all.contains(QRegularExpression(
            QStringLiteral("Jugador Núñez %1\\s+%2\\s+%3\\s").arg(r).arg(r * 10 + 1).arg(r * 10 + 2))))
            << r;

    QProcess info;
    info.start("pdfinfo", {path});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString properties = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(
        properties.contains(QRegularExpression("Title:\\s+" + QRegularExpression::escape(kSettings.header))))
        << properties.toStdString();
    // The \n marks the end of the value, so an author with extra text after it fails.
    EXPECT_TRUE(properties.contains(QRegularExpression("Author:\\s+KELMARO\n"))) << properties.toStdString();
    EXPECT_TRUE(properties.contains(QRegularExpression("Creator:\\s+Fabricante S.A.\n")))
        << properties.toStdString();
    EXPECT_TRUE(properties.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages))))
        << properties.toStdString();
}
