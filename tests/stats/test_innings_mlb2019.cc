// Innings of the 2019 season as people and programs read them: the grid and the text of
// `kelmaro-cli stats` in thirds (Cole's official 212.1, Verlander's 223.0), CSV and spreadsheets with the
// stored decimal.
#include "../export/SpreadsheetReaders.h"

#include "cli/GridText.h"
#include "stats/StatsData.h"
#include "stats/StatsExport.h"
#include "support/LeagueFixture.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Pitcher {
    const char* name;
    const char* thirds;
    double innings; // the exact figure the stored decimal stands for
};
const Pitcher Pitchers[] = {{"Cole, Gerrit", "212.1", 212.0 + 1.0 / 3}, {"Verlander, Justin", "223.0", 223}};

int rowOf(const db::Query& q, const char* name) {
    for (int r = 0; r < q.recordCount(); ++r)
        if (q.value(r, "Nombre1").toString() == QString::fromUtf8(name))
            return r;
    return -1;
}

// The cells of `text` (aligned columns, or CSV) in the line that starts with the name, and the position
// of the heading "IP" in the same split.
struct Lines {
    QString text;
    bool csv;
    QStringList cells(const QString& line) const {
        return csv ? testexport::parseCsv(line).value(0) : line.split(' ', Qt::SkipEmptyParts);
    }
    QStringList lines() const { return text.split(csv ? QStringLiteral("\r\n") : QStringLiteral("\n")); }
    QString ip(const char* name) const {
        const QString prefix = QString::fromUtf8(name);
        const qsizetype column = cells(lines().value(0)).indexOf("IP");
        for (const QString& line : lines()) {
            if (csv && cells(line).value(0) == prefix)
                return cells(line).value(column);
            if (!csv && line.startsWith(prefix)) // "Jugador" is one word, the name two
                return cells(line.mid(prefix.size())).value(column - 1);
        }
        return QStringLiteral("(no line)");
    }
};

} // namespace

TEST(InningsMlb2019, GridAndTextInThirdsCsvAndSpreadsheetsAsStored) {
    stats::StatsData data;
    const login::LeagueContext league = mlb2019().context();
    const league::Seleccion s = seleccion("2019", "2019-01", stats::Vista::Serie);
    data.calcular(league, s);
    db::Query& q = data.picheo(stats::Vista::Serie);
    const QVector<db::GridColumn> columns = stats::columnasPicheo(config::InningsDisplay::Thirds);
    const int ip = int(std::find_if(columns.begin(), columns.end(),
                                    [](const db::GridColumn& c) { return c.field == "IP1"; }) -
                       columns.begin());
    const db::QueryModel grid(q, columns);
    const db::QueryModel decimal(q, stats::columnasPicheo(config::InningsDisplay::Decimal));

    Lines text{{}, false}, csv{{}, true};
    QTextStream textOut(&text.text), csvOut(&csv.text);
    cli::writeGrid(textOut, q, columns, false);
    cli::writeGrid(csvOut, q, columns, true);
    textOut.flush();
    csvOut.flush();

    // The export: the PDF prints what the grid shows, the spreadsheet gets the stored value as a number.
    const stats::Exportacion e = stats::exportacionDe(league, s);
    QTemporaryDir dir;
    const QStringList files = stats::escribirEnCarpeta(e, stats::Formato::Xls, dir.path());
    const QList<testexport::XlrdSheet> sheet = testexport::readXlrd(files.value(1));
    ASSERT_EQ(sheet.size(), 1);

    for (const Pitcher& p : Pitchers) {
        SCOPED_TRACE(p.name);
        const int r = rowOf(q, p.name);
        ASSERT_GE(r, 0);
        const QString stored = db::Query::displayText(q.value(r, "IP1"));
        EXPECT_NEAR(stored.toDouble(), p.innings, 2e-6);
        EXPECT_EQ(grid.index(r, ip).data(Qt::DisplayRole).toString(), p.thirds);
        EXPECT_EQ(grid.index(r, ip).data(Qt::EditRole).toString(), stored);
        EXPECT_EQ(decimal.index(r, ip).data(Qt::DisplayRole).toString(), stored);
        EXPECT_EQ(text.ip(p.name), p.thirds);
        EXPECT_EQ(csv.ip(p.name), stored);
        ASSERT_LT(r, e.picheo.filas.size());
        EXPECT_EQ(e.picheo.filas[r].value(ip), p.thirds);
        ASSERT_LT(r + 1, sheet[0].rows.size());
        EXPECT_EQ(sheet[0].rows[r + 1].value(0).toString(), p.name);
        EXPECT_EQ(sheet[0].rows[r + 1].value(ip), QVariant(stored.toDouble()));
    }
}
