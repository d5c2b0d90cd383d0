/*
 * Lays a grid model's chosen columns out as report pages for a PDF. readGrid copies the headings
 * and display texts once and marks the columns that hold only numbers; naturalWidths measures
 * them, and gridPdfDocument uses those widths to choose orientation and type size, then stretches
 * them to the content width. It builds a page header, a column-heading band, a detail band whose
 * field names c0, c1, ... match the fields given to the MemoryCursor, and a page footer, and
 * passes them to report::layoutReport. writeGridPdf measures with Qt's fonts and hands the result
 * to writePdfFile.
 */
#include "platform/export/GridPdf.h"

#include "platform/export/Cell.h"
#include "platform/export/ExportError.h"
#include "platform/export/PdfFile.h"
#include "platform/report/Layout.h"

#include <QAbstractItemModel>
#include <numeric>

namespace exporting {

namespace {
using report::Length;

// Converts points to the layout's Length unit, so every pt(...) below reads in points.
constexpr Length pt(double points) {
    return points * report::kPoint;
}

const QColor kNavy(0, 0, 128);
const QColor kRule(150, 150, 180);
const QColor kHeadingFill(225, 228, 242);
constexpr double kCellPoints = 10;
constexpr double kSmallestCellPoints = 6;
constexpr Length kPad = pt(3);

// report::font sets size, bold and italic; underline is added afterwards.
report::FontSpec arial(double points, bool bold = false, bool italic = false, bool underline = false) {
    report::FontSpec f = report::font(points, bold, italic);
    f.underline = underline;
    return f;
}

// Every fixed caption on the page goes through here, so all of them print in navy.
report::Element text(const QString& name, const QRectF& box, const QString& caption,
                     const report::FontSpec& font, Qt::Alignment alignment) {
    report::Element e = report::label(name, box, caption);
    e.font = font;
    e.color = kNavy;
    e.alignment = alignment;
    return e;
}

// Heading cells pass kHeadingFill, while data cells keep the default QColor.
report::Element cellFrame(const QRectF& box, const QColor& fill = {}) {
    report::Element e = report::rectangle(box);
    e.color = kRule;
    e.background = fill;
    e.penWidth = 1.5;
    return e;
}

// The grid as text, column by column, as the grid shows it.
struct GridText {
    QStringList headings;
    std::vector<QVariantList> rows;
    std::vector<bool> numeric; // every non-empty cell of the column is a number: align right
};

GridText readGrid(const QAbstractItemModel& model, const QList<int>& columns) {
    GridText g;
    // Each column starts numeric and loses that at its first non-empty text that plainNumber
    // rejects, so a column of only empty cells stays numeric.
    g.numeric.assign(columns.size(), true);
    for (int c : columns)
        g.headings << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList row;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QVariant v = model.data(model.index(r, columns[i]), Qt::DisplayRole);
            // Doubles get 15 significant digits: 0.1 + 0.2 gives "0.3", where 17 digits would show
            // 0.30000000000000004.
            const QString s =
                v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
            if (!s.isEmpty() && !plainNumber(s))
                g.numeric[i] = false;
            // Every row holds one string per column, which naturalWidths and the cursor rely on
            // when they index rows by column.
            row << s;
        }
        g.rows.push_back(row);
    }
    return g;
}

// Each column as wide as its widest text at the given size, padding included.
std::vector<Length> naturalWidths(const GridText& g, double points, const report::TextMeasurer& m) {
    std::vector<Length> widths;
    for (qsizetype c = 0; c < g.headings.size(); ++c) {
        // Headings are measured bold, as the heading band prints them, and cells in the regular
        // face.
        Length w = m.width(g.headings[c], arial(points, true));
        for (const QVariantList& row : g.rows)
            w = std::max(w, m.width(row[c].toString(), arial(points)));
        // One kPad on each side, matching the cell.adjusted(kPad, 0, -kPad, 0) text boxes built
        // below.
        widths.push_back(w + 2 * kPad);
    }
    return widths;
}

Length sum(const std::vector<Length>& v) {
    return std::accumulate(v.begin(), v.end(), Length(0));
}
} // namespace

report::Document gridPdfDocument(const QAbstractItemModel& model, const QList<int>& columns,
                                 const GridPdfSettings& settings, const report::TextMeasurer& measurer) {
    const GridText grid = readGrid(model, columns);

    report::ReportDefinition def;
    def.title = settings.header;
    // The header and the footer live in the 50 pt top and bottom margins of the grid.
    def.page.margins = {0, 0, pt(20), pt(20)};

    // Portrait when the grid fits; else landscape, with smaller type when it still does not.
    std::vector<Length> widths = naturalWidths(grid, kCellPoints, measurer);
    double points = kCellPoints;
    if (sum(widths) > def.page.contentWidth()) {
        def.page.orientation = report::Orientation::Landscape;
        // contentWidth() is asked again after the orientation changes, so this second test is
        // against the landscape width.
        if (sum(widths) > def.page.contentWidth()) {
            // Shrinks the type by the overflow ratio with a 6-point floor: a grid 1000 wide on a
            // page 700 wide gets 10 × 700 / 1000 = 7 points, and one 2000 wide gets 3.5, raised to
            // 6.
            points = std::max(kSmallestCellPoints, kCellPoints * def.page.contentWidth() / sum(widths));
            widths = naturalWidths(grid, points, measurer);
        }
    }
    const Length content = def.page.contentWidth();
    const Length natural = sum(widths);
    // Scales every column by the same ratio so the grid fills the content width exactly: widths
    // 100 and 150 on a content width of 500 become 200 and 300. At the 6-point floor the grid can
    // still be wider than the page, and this squeezes it to fit. When all widths are zero, the
    // width is split evenly.
    for (Length& w : widths)
        w = natural > 0 ? w * content / natural : content / std::max<qsizetype>(1, columns.size());

    // Rows get 3 pt and headings 5 pt on top of one line of their font.
    const Length rowHeight = measurer.lineHeight(arial(points)) + pt(3);
    const Length headingHeight = measurer.lineHeight(arial(points, true)) + pt(5);

    report::Band header;
    header.name = QStringLiteral("Encabezado");
    header.height = pt(50);
    // The title box is inset 5 pt on each side of the 50 pt band.
    header.elements.push_back(text("Titulo", QRectF(pt(5), pt(5), content - pt(10), pt(40)), settings.header,
                                   arial(18, false, true, true), Qt::AlignHCenter | Qt::AlignVCenter));
    def.pageHeader = header;

    report::Band headings;
    headings.name = QStringLiteral("Columnas");
    headings.height = headingHeight;
    report::Band detail;
    detail.name = QStringLiteral("Fila");
    detail.height = rowHeight;
    Length x = 0;
    // One pass builds both bands, so heading c and data cell c share their x and width and stay
    // aligned; x accumulates the widths.
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QRectF cell(x, 0, widths[c], headingHeight);
        headings.elements.push_back(cellFrame(cell, kHeadingFill));
        headings.elements.push_back(text(QStringLiteral("H%1").arg(c), cell.adjusted(kPad, 0, -kPad, 0),
                                         grid.headings[c], arial(points, true), Qt::AlignCenter));
        const QRectF row(x, 0, widths[c], rowHeight);
        detail.elements.push_back(cellFrame(row));
        // The field reads the value named c<c> from each cursor row, the same names listed in
        // fields below.
        report::Element field = report::fieldText(
            QStringLiteral("C%1").arg(c), row.adjusted(kPad, 0, -kPad, 0), QStringLiteral("c%1").arg(c));
        field.font = arial(points);
        field.color = kNavy;
        // Right alignment only for columns that readGrid found to be all numeric.
        field.alignment = (grid.numeric[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // The values are already strings from readGrid, so the format only turns them back into
        // text.
        field.format = [](const QVariant& v) { return v.toString(); };
        detail.elements.push_back(field);
        x += widths[c];
    }
    def.columnHeader = headings;
    def.detail = detail;

    report::Band footer;
    footer.name = QStringLiteral("Pie");
    footer.height = pt(50);
    const report::FontSpec footerFont = arial(10, false, true, true);
    footer.elements.push_back(text("Powered", QRectF(pt(5), pt(5), content - pt(10), pt(13)),
                                   QStringLiteral("Powered by KELMARO"), footerFont,
                                   Qt::AlignLeft | Qt::AlignTop));
    // The contact line is the second footer line, at 18 pt, and is left out when empty; the first
    // line is fixed.
    if (!settings.contactLine.isEmpty())
        footer.elements.push_back(text("Contacto", QRectF(pt(5), pt(18), content - pt(10), pt(13)),
                                       settings.contactLine, footerFont, Qt::AlignLeft | Qt::AlignTop));
    // The page number spans the whole band width, right-aligned, so it shares the footer with the
    // left-aligned lines.
    report::Element number =
        report::pageNumber(QRectF(pt(10), pt(5), content - pt(20), pt(40)), QStringLiteral("%1"));
    number.font = arial(15);
    number.color = kNavy;
    number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    footer.elements.push_back(number);
    def.pageFooters.push_back(footer);

    // Field names in column order, c0 for the first, matching the fieldText names in the detail
    // band.
    QStringList fields;
    for (qsizetype c = 0; c < columns.size(); ++c)
        fields << QStringLiteral("c%1").arg(c);
    std::vector<QVariantList> rows = grid.rows;
    if (rows.empty()) {
        // The engine makes pages only for printed rows: an empty grid prints one row of nothing.
        rows.push_back(QVariantList(columns.size()));
        // With no elements and zero height, the dummy row prints nothing, leaving the header, the
        // headings and the footer.
        def.detail.elements.clear();
        def.detail.height = 0;
    }
    // rows is moved into the cursor, and grid itself is left untouched.
    report::MemoryCursor cursor(fields, std::move(rows));
    report::LayoutOptions options;
    options.measurer = &measurer;
    return report::layoutReport(def, cursor, options);
}

void writeGridPdf(const QAbstractItemModel& model, const QList<int>& columns, const GridPdfSettings& settings,
                  const QString& path) {
    // The temporary QtTextMeasurer lives until the end of this statement, which covers the whole
    // layout.
    const report::Document document = gridPdfDocument(model, columns, settings, report::QtTextMeasurer());
    PdfProperties properties;
    properties.title = settings.header;
    // The author is a fixed name; the title comes from the header and the creator from the maker.
    properties.author = QStringLiteral("KELMARO");
    properties.creator = settings.maker;
    writePdfFile(document, properties, path);
}

} // namespace exporting
