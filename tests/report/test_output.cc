// Painting, the PDF file and the text dump of laid-out documents.
#include "platform/report/Layout.h"
#include "platform/report/Painter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/TextDump.h"
#include "support/WebFolder.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A two-column Letter report with the common margins: league name and page number in full-width
// bands, one team per detail row.
ReportDefinition leagueReport(Orientation orientation) {
    ReportDefinition r;
    r.title = "Equipos";
    r.page.orientation = orientation;
    // Two columns make the detail rows fill the left column down the page before the right one,
    // which the pdftotext check below relies on when it finds row 1 and row 32 on the same line.
    r.page.columns = 2;
    Band header;
    header.name = "PageHeader";
    header.height = mm(12);
    Element league = label("QR_NombreLiga", QRectF(0, 0, mm(150), mm(9)), "Liga Ñandú de Béisbol");
    league.font = FontSpec{"Arial", 16, true, true};
    league.color = QColor("navy");
    // The rule spans the page's content width, so it follows the orientation; placed at mm(11)
    // with height mm(1), it ends exactly at the band's mm(12) bottom.
    header.elements = {league, hLine(QRectF(0, mm(11), r.page.contentWidth(), mm(1)))};
    r.pageHeader = header;
    r.detail.height = mm(8);
    r.detail.elements = {fieldText("team", QRectF(0, 0, mm(60), mm(6)), "team"),
                         fieldText("wins", QRectF(mm(60), 0, mm(20), mm(6)), "wins")};
    r.detail.elements[1].alignment = Qt::AlignRight | Qt::AlignTop;
    Band footer;
    footer.name = "PageFooter";
    footer.height = mm(8);
    // %1 and %2 take the page number and the page count, which the PDF test reads back as "Pag.No.
    // 1 de 3".
    footer.elements = {pageNumber(QRectF(0, mm(1), mm(60), mm(6)), "Pag.No. %1 de %2")};
    r.pageFooters.push_back(footer);
    return r;
}

Document teams(Orientation orientation, int count) {
    std::vector<QVariantList> rows;
    // Names are zero-padded to three digits and wins are i * 3, so i = 7 gives ("Equipo 007", 21);
    // the padding keeps a search for "Equipo 001" from also matching "Equipo 010".
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("Equipo %1").arg(i, 3, 10, QLatin1Char('0')), i * 3});
    MemoryCursor cursor({"team", "wins"}, std::move(rows));
    return layoutReport(leagueReport(orientation), cursor);
}

// Returns the program's standard output, or an empty string if it does not finish within 30
// seconds or exits non-zero; callers then fail on the missing text rather than on the call.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfOutput, TextsReadBackFromThePdfPageByPage) {
    // Columns of (279.4 - 2 * 2.54 - 12 - 8) / 8 = 31 rows, 62 a page: 130 rows make three pages.
    const Document doc = teams(Orientation::Portrait, 130);
    ASSERT_EQ(doc.pages.size(), 3u);
    QTemporaryDir dir;
    const QString path = dir.filePath("equipos.pdf");
    QString error;
    // The file's creation time, read back below, lies between these two readings of the clock (whole
    // seconds).
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(writePdf(doc, path, &error)) << error.toStdString();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // pdftotext writes to standard output for "-" and ends each page with a form feed; an empty
    // result splits into a single piece, so the size assertion stops the test there.
    const QStringList pages = run("pdftotext", {"-layout", path, "-"}).split('\f');
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Liga Ñandú de Béisbol"));
    EXPECT_TRUE(pages[0].contains("Pag.No. 1 de 3"));
    EXPECT_TRUE(pages[2].contains("Pag.No. 3 de 3"));
    // -layout keeps the two columns side by side: row 1 on the left, row 32 on the right.
    const QStringList lines = pages[0].split('\n');
    const auto row =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("Equipo 001"); });
    ASSERT_NE(row, lines.end());
    EXPECT_TRUE(row->contains("Equipo 032")) << row->toStdString();
    EXPECT_LT(row->indexOf("Equipo 001"), row->indexOf("Equipo 032"));
    // At 62 rows a page, the first two pages hold 124 rows, so rows 125 to 130 land on the third
    // page.
    EXPECT_TRUE(pages[2].contains("Equipo 130"));

    const QString info = run("pdfinfo", {"-isodates", path});
    // The trailing newline keeps "Pages: 3" from matching a longer count such as 30.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n")));
    // At 72 points per inch, 612 x 792 points is 8.5 x 11 inches, the portrait Letter page.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts \\(letter\\)")))
        << info.toStdString();
    const QRegularExpressionMatch created = QRegularExpression("CreationDate:\\s+(\\S+)").match(info);
    ASSERT_TRUE(created.hasMatch()) << info.toStdString();
    // -isodates makes pdfinfo print the date in the ISO form that Qt::ISODate parses.
    const QDateTime createdAt = QDateTime::fromString(created.captured(1), Qt::ISODate);
    EXPECT_TRUE(before <= createdAt && createdAt <= after)
        << created.captured(1).toStdString() << " not between " << before.toString(Qt::ISODate).toStdString()
        << " and " << after.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Equipos")));
}

TEST(PdfOutput, LandscapeLetter) {
    QTemporaryDir dir;
    const QString path = dir.filePath("l.pdf");
    ASSERT_TRUE(writePdf(teams(Orientation::Landscape, 3), path));
    // Landscape swaps the Letter sides, so the larger 792 comes first as the width.
    EXPECT_TRUE(run("pdfinfo", {path}).contains(QRegularExpression("Page size:\\s+792 x 612 pts")));
}

TEST(PdfOutput, UnwritablePathIsAnError) {
    QString error;
    // The folder does not exist, so the file cannot be created; writePdf must return false and
    // fill in the error text.
    EXPECT_FALSE(writePdf(teams(Orientation::Portrait, 1), "/nonexistent-dir/x.pdf", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PdfOutput, AFetchedJpegGoesInAsItCameUnlessItsBoxShrinksIt) {
    // Each case gives encoded bytes and a box, whether those exact bytes must appear in the PDF,
    // and the row pdfimages should list. The PNG comes out as JPEG. The 400 px JPEG in a 5 mm box
    // comes out at 5 / 25.4 * 300 = 59 px, while 40 px in a 16 mm box is under 300 dpi and stays
    // as it is.
    const struct {
        const char* what;
        QByteArray bytes;
        QRectF box;
        bool asItCame;
        QString listed; // as pdfimages lists it: width, height, colour space, encoding
    } cases[] = {
        {"colour JPEG", encodedImage({40, 50}, "JPEG", QImage::Format_RGB32, QColor(200, 30, 30)),
         QRectF(mm(20), mm(20), mm(16), mm(20)), true, "40 50 rgb 3 8 jpeg"},
        {"grey JPEG", encodedImage({40, 50}, "JPEG", QImage::Format_Grayscale8, QColor(90, 90, 90)),
         QRectF(mm(50), mm(20), mm(16), mm(20)), true, "40 50 gray 1 8 jpeg"},
        {"PNG", encodedImage({40, 50}, "PNG", QImage::Format_RGB32, QColor(30, 30, 200)),
         QRectF(mm(80), mm(20), mm(16), mm(20)), false, "40 50 rgb 3 8 jpeg"},
        {"JPEG its box shrinks to 300 dpi",
         encodedImage({400, 400}, "JPEG", QImage::Format_RGB32, QColor(30, 160, 30)),
         QRectF(mm(110), mm(20), mm(5), mm(5)), false, "59 59 rgb 3 8 jpeg"},
    };
    Document doc;
    doc.title = "Fotos";
    doc.pageSize = QSizeF(mm(215.9), mm(279.4));
    doc.pages.resize(2);
    // Fields in order are kind, name, box, clipping (off here) and items.
    doc.pages[0].bands.push_back({BandKind::Detail, "D", QRectF(0, 0, mm(200), mm(60)), false, {}});
    std::vector<Picture> pictures;
    for (const auto& c : cases) {
        // The pictures are kept so page 2 can place pictures[0] again.
        pictures.push_back(Picture::fromEncoded(c.bytes));
        doc.pages[0].bands[0].items.push_back(ImageItem{c.box, pictures.back(), true});
    }
    // The first picture again on the next page: the PDF holds it once.
    doc.pages[1].bands.push_back({BandKind::Detail,
                                  "D",
                                  QRectF(0, 0, mm(200), mm(60)),
                                  false,
                                  {ImageItem{cases[0].box, pictures[0], true}}});
    QTemporaryDir dir;
    const QString path = dir.filePath("fotos.pdf");
    ASSERT_TRUE(writePdf(doc, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw file bytes are kept to search them for each case's original encoding.
    const QByteArray pdf = file.readAll();

    QProcess images;
    images.start("pdfimages", {"-list", path});
    ASSERT_TRUE(images.waitForFinished(30000));
    EXPECT_EQ(images.exitCode(), 0);
    EXPECT_EQ(images.readAllStandardError(), QByteArray()) << "a file read without repairs";
    QStringList rows =
        QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 5);
    const auto cells = [&](int row) { return rows[row].simplified().split(' '); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // In a pdfimages -list row, cells 3 to 8 are width, height, colour, components, bits per
        // component and encoding, the same order as the listed strings.
        EXPECT_EQ(cells(int(i)).mid(3, 6).join(' '), c.listed) << c.what;
        // Searching the whole file for the source bytes tells whether the JPEG went in unchanged.
        EXPECT_EQ(pdf.contains(c.bytes), c.asItCame) << c.what;
    }
    EXPECT_EQ(cells(4).value(0), "2");
    // Cell 0 is the page and cell 10 the object number, so matching numbers mean both placements
    // use one stored image.
    EXPECT_EQ(cells(4).value(10), cells(0).value(10)) << "one object for both pages";

    // Each picture shows in its box.
    run("pdftoppm", {"-r", "50", "-f", "1", "-l", "1", "-png", path, dir.filePath("p")});
    const QImage page = QImage(dir.filePath("p-1.png"));
    ASSERT_FALSE(page.isNull());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Layout units are tenths of a millimetre, 254 to the inch, so the first box's centre
        // (280, 300) maps to about (55, 59) pixels at 50 dpi.
        const QPointF middle = cases[i].box.center() * 50 / 254;
        const QColor shown = page.pixelColor(middle.toPoint());
        const QColor painted = QImage::fromData(cases[i].bytes).pixelColor(0, 0);
        // A summed channel difference of at most 12 allows for JPEG encoding and scaling.
        EXPECT_LE(std::abs(shown.red() - painted.red()) + std::abs(shown.green() - painted.green()) +
                      std::abs(shown.blue() - painted.blue()),
                  12)
            << cases[i].what << " " << shown.name().toStdString() << " " << painted.name().toStdString();
    }
}

TEST(Painting, ItemsLandWhereTheLayoutPutThem) {
    // A 100 x 50 mm page at 254 dpi: one layout unit is one pixel.
    Page page;
    PlacedBand band{BandKind::Detail, "D", QRectF(0, 0, 1000, 500), false, {}};
    band.items.push_back(RectItem{QRectF(100, 100, 200, 100), QColor(), QColor(Qt::red), 0});
    // The 10-unit-wide line at x = 500 covers about 495 to 505, so pixel 500 is blue and pixel 520
    // is not.
    band.items.push_back(LineItem{QLineF(500, 0, 500, 500), Qt::blue, 10});
    page.bands.push_back(band);

    QImage image(1000, 500, QImage::Format_RGB32);
    // 10000 dots per metre is 254 dpi, which is what makes deviceScale come out at 1.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter p(&image);
    const double scale = deviceScale(image);
    ASSERT_NEAR(scale, 1.0, 0.01);
    p.scale(scale, scale);
    paintPage(p, page);
    p.end();
    EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::red));
    // x = 90 is left of the rectangle, which starts at 100.
    EXPECT_EQ(image.pixelColor(90, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(500, 250), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(520, 250), QColor(Qt::white));
}

TEST(Painting, AClippedBandPaintsNothingBelowItsBox) {
    Page page;
    PlacedBand band{BandKind::Detail, "D", QRectF(0, 0, 1000, 200), true, {}};
    // The rectangle reaches y = 400 but the band ends at 200, so only the clip keeps y = 300
    // white.
    band.items.push_back(RectItem{QRectF(0, 0, 1000, 400), QColor(), QColor(Qt::red), 0});
    page.bands.push_back(band);
    QImage image(1000, 500, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, page);
    p.end();
    EXPECT_EQ(image.pixelColor(500, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(500, 300), QColor(Qt::white));
}

TEST(TextDump, PagesSeparatedByFormFeedRowsByNewlineColumnsByTab) {
    Document doc;
    for (const char* name : {"uno", "dos"}) {
        Page page;
        PlacedBand band{BandKind::Detail, "D", QRectF(0, 0, 1000, 100), false, {}};
        // The items are added out of order. The expected text puts "uno" (y 10) and "derecha" (y
        // 0) on one row, ordered by x, starts a new row at "abajo" (y 60), and the blank "  " adds
        // nothing.
        band.items.push_back(TextItem{QRectF(600, 0, 200, 50), "derecha", {}, Qt::black, Qt::AlignLeft});
        band.items.push_back(TextItem{QRectF(0, 10, 200, 50), name, {}, Qt::black, Qt::AlignLeft});
        band.items.push_back(TextItem{QRectF(0, 60, 200, 50), "abajo", {}, Qt::black, Qt::AlignLeft});
        band.items.push_back(TextItem{QRectF(0, 80, 200, 50), "  ", {}, Qt::black, Qt::AlignLeft});
        page.bands.push_back(band);
        doc.pages.push_back(page);
    }
    EXPECT_EQ(documentText(doc), "uno\tderecha\nabajo\n\fdos\tderecha\nabajo\n");
    // pageTexts gives the same items as a list in reading order, without separators or the blank
    // item.
    EXPECT_EQ(pageTexts(doc.pages[0]), (QStringList{"uno", "derecha", "abajo"}));
}

} // namespace
