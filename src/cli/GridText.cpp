/*
 * Renders a query's rows as CSV or as text in aligned columns. writeGrid builds every row as
 * strings first, with the headings as the first row, then does one of two things: it quotes each
 * field through csvField and ends each line with CRLF, or it pads each cell to the width of the
 * widest entry in its column.
 */
#include "cli/GridText.h"

namespace cli {

QString csvField(const QString& v) {
    if (!v.contains(',') && !v.contains('"') && !v.contains('\n'))
        return v;
    // Inner quotes are doubled inside the surrounding pair, so a"b,c becomes "a""b,c".
    return '"' + QString(v).replace('"', QStringLiteral("\"\"")) + '"';
}

void writeGrid(QTextStream& out, const db::Query& q, const QVector<db::GridColumn>& columns, bool csv,
               const CellText& cell) {
    QVector<QStringList> rows;
    QStringList headings;
    for (const db::GridColumn& c : columns)
        headings << c.heading;
    rows << headings;
    for (int r = 0; r < q.recordCount(); ++r) {
        QStringList cells;
        // A caller's CellText overrides both defaults. Without one, CSV takes the stored display
        // text and text mode takes the column's own formatting.
        for (const db::GridColumn& c : columns)
            cells << (cell  ? cell(c.field, q.value(r, c.field))
                      : csv ? db::Query::displayText(q.value(r, c.field))
                            : c.textOf(q.value(r, c.field)));
        rows << cells;
    }
    if (csv) {
        for (const QStringList& row : rows) {
            QStringList fields;
            for (const QString& c : row)
                fields << csvField(c);
            out << fields.join(',') << "\r\n";
        }
        return;
    }
    QVector<int> widths(columns.size(), 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths[c], int(row[c].size()));
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c)
            cells << (columns[c].alignment & Qt::AlignRight ? row[c].rightJustified(widths[c])
                                                            : row[c].leftJustified(widths[c]));
        // Two spaces separate the columns, and trimmed removes the padding at both ends of the
        // line.
        out << cells.join(QStringLiteral("  ")).trimmed() << '\n';
    }
}

} // namespace cli
