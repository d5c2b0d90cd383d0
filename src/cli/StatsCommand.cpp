// kelmaro-cli stats batting|pitching --category N (--series S | --year Y) [--format text|csv]
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "stats/StatsData.h"

namespace cli {

namespace {

QString csvField(const QString& v) {
    if (!v.contains(',') && !v.contains('"') && !v.contains('\n'))
        return v;
    return '"' + QString(v).replace('"', QStringLiteral("\"\"")) + '"';
}

// Writes the grid's rows under its headings: CSV, or text in aligned columns.
void writeGrid(QTextStream& out, const db::Query& q, const QVector<db::GridColumn>& columns, bool csv) {
    QVector<QStringList> rows;
    QStringList headings;
    for (const db::GridColumn& c : columns)
        headings << c.heading;
    rows << headings;
    for (int r = 0; r < q.recordCount(); ++r) {
        QStringList cells;
        for (const db::GridColumn& c : columns)
            cells << db::Query::displayText(q.value(r, c.field));
        rows << cells;
    }
    if (csv) {
        for (const QStringList& row : rows) {
            QStringList fields;
            for (const QString& cell : row)
                fields << csvField(cell);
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
        out << cells.join(QStringLiteral("  ")).trimmed() << '\n';
    }
}

int statsCommand(Context& c) {
    const QString what = c.args.words.value(1);
    const QString format = c.args.option(QStringLiteral("format"), QStringLiteral("text"));
    const std::optional<league::Seleccion> s =
        (what != QLatin1String("batting") && what != QLatin1String("pitching")) ||
                (format != QLatin1String("text") && format != QLatin1String("csv"))
            ? std::nullopt
            : statsSelection(c);
    if (!s) {
        c.err << "uso: stats batting|pitching --category N (--series S | --year Y) [--format text|csv]"
              << Qt::endl;
        return Usage;
    }
    stats::StatsData data;
    data.calcular(c.league, *s);
    const bool batting = what == QLatin1String("batting");
    writeGrid(c.out, batting ? data.bateo(s->vista) : data.picheo(s->vista),
              batting ? stats::columnasBateo() : stats::columnasPicheo(), format == QLatin1String("csv"));
    return Ok;
}

} // namespace

std::optional<league::Seleccion> statsSelection(const Context& c) {
    bool categoryOk = false;
    const int category = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    if (!categoryOk || c.args.has(QStringLiteral("series")) == c.args.has(QStringLiteral("year")))
        return std::nullopt;
    return stats::seleccionDe(c.league, category, c.args.option(QStringLiteral("year")),
                              c.args.option(QStringLiteral("series")));
}

void registerStatsCommand() {
    registerCommand(QStringLiteral("stats"), {true, statsCommand});
}

} // namespace cli
