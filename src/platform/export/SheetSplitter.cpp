/*
 * Splits one stream of rows over as many sheets as needed, writing the headings at the top of
 * each, and counts the rows, the sheets and the cut texts.
 */
#include "platform/export/SheetSplitter.h"

#include "platform/export/ExportError.h"

namespace exporting {

namespace {
void checkWidth(qsizetype columns, int maxColumns) {
    if (columns > maxColumns)
        throw ExportError(
            QStringLiteral("La tabla tiene %1 columnas; una hoja de este tipo de archivo admite %2.")
                .arg(columns)
                .arg(maxColumns));
}
} // namespace

WriteResult splitIntoSheets(RowSource& rows, quint32 rowsPerSheet, int maxColumns, SheetSink& sink) {
    checkWidth(rows.headings.size(), maxColumns);
    WriteResult result;
    std::vector<Cell> headings;
    for (const QString& h : rows.headings)
        headings.push_back(toCell(h));

    std::vector<Cell> cells;
    QVariantList values;
    const auto read = [&] {
        if (rows.nextCells)
            return rows.nextCells(cells);
        if (!rows.next(values))
            return false;
        cells.clear();
        for (const QVariant& v : std::as_const(values))
            cells.push_back(toCell(v));
        return true;
    };
    // One row is always read ahead, so a new sheet begins only while rows remain, and the do-while
    // still gives one headings-only sheet when there are none.
    bool have = read();
    do {
        sink.beginSheet(result.sheets);
        sink.writeRow(0, headings);
        quint32 r = 1;
        // Row 0 holds the headings, so a sheet takes rowsPerSheet - 1 data rows: with 3 per sheet,
        // 4 rows fill two sheets, and exactly 2 rows need just one.
        for (; have && r < rowsPerSheet; ++r) {
            // Checked on each row too, since a source may give rows wider than its headings.
            checkWidth(qsizetype(cells.size()), maxColumns);
            for (const Cell& c : cells)
                result.truncatedCells += c.truncated ? 1 : 0;
            sink.writeRow(r, cells);
            ++result.rows;
            have = read();
        }
        sink.endSheet();
        ++result.sheets;
    } while (have);
    return result;
}

} // namespace exporting
