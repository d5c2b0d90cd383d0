// Spreadsheet writers: files read back by xlrd and LibreOffice equal their source.
#include "SpreadsheetReaders.h"

#include "platform/export/Cell.h"
#include "platform/export/ExportError.h"
#include "platform/export/SheetSplitter.h"
#include "platform/export/Spreadsheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exporting;
using testexport::CsvSheet;

namespace {

// What a cell should read back as: invalid (empty), a double or a text.
QVariant expected(const QVariant& source) {
    // Uses the writers' own toCell conversion, so the expectation follows the same rules. The
    // checks further down show a long long and a date coming back as text.
    const Cell cell = toCell(source);
    if (cell.kind == Cell::Kind::Number)
        return cell.number;
    if (cell.kind == Cell::Kind::Text)
        return cell.text;
    return {};
}

// Doubles are printed with 15 significant digits, the form compared with LibreOffice's CSV. An
// invalid QVariant gives an empty string.
QString csvText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The rows a file must hold in one sheet: headings, then the data rows converted.
QList<QVariantList> sheetRows(const QStringList& headings, const QList<QVariantList>& data, qsizetype from,
                              qsizetype to) {
    // Takes the rows from `from` up to, but not including, `to`: sheetRows(h, data, 65535, 70000)
    // gives the headings plus 4465 data rows.
    QList<QVariantList> rows;
    QVariantList h;
    for (const QString& s : headings)
        h << s;
    rows << h;
    for (qsizetype i = from; i < to; ++i) {
        QVariantList r;
        for (const QVariant& v : data[i])
            r << expected(v);
        rows << r;
    }
    return rows;
}

// xlrd pads every row to the sheet's width with empty cells.
void expectXlrdSheet(const testexport::XlrdSheet& sheet, const QList<QVariantList>& rows) {
    // The number of rows must match exactly.
    ASSERT_EQ(sheet.rows.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QVariantList& got = sheet.rows[r];
        // Columns run to the longer of the two rows. value() past the end gives an invalid
        // QVariant, so xlrd's empty padding passes while a missing filled cell fails.
        for (qsizetype c = 0; c < std::max(got.size(), rows[r].size()); ++c) {
            const QVariant want = rows[r].value(c);
            const QVariant have = got.value(c);
            ASSERT_EQ(have.isValid(), want.isValid()) << "row " << r << " column " << c;
            if (want.isValid()) {
                // Types are compared before values, so the number 1.0 and the text "1" do not pass
                // as equal.
                ASSERT_EQ(have.typeId(), want.typeId()) << "row " << r << " column " << c;
                ASSERT_EQ(have, want) << "row " << r << " column " << c;
            }
        }
    }
}

void expectCsvSheet(const CsvSheet& sheet, const QList<QVariantList>& rows) {
    ASSERT_EQ(sheet.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // QStringList::value() past the end gives an empty string, which matches csvText of an
        // empty cell.
        for (qsizetype c = 0; c < std::max(sheet[r].size(), rows[r].size()); ++c)
            ASSERT_EQ(sheet[r].value(c), csvText(rows[r].value(c))) << "row " << r << " column " << c;
    }
}

// A source whose rows come from a list; it throws after `failAfter` rows when that is set.
RowSource rowsOf(const QStringList& headings, const QList<QVariantList>& data, int failAfter = -1) {
    // `i` counts the rows handed out, and a failAfter of -1 never matches it. The list is captured
    // by reference, so it must outlive the source. With failAfter 2, rows 0 and 1 come back and
    // the third call throws.
    RowSource source;
    source.headings = headings;
    source.next = [&data, failAfter, i = 0](QVariantList& row) mutable {
        if (i == failAfter)
            throw std::runtime_error("la fuente fallo");
        if (i >= data.size())
            return false;
        row = data[i++];
        return true;
    };
    return source;
}

// Each character is two UTF-16 units, so pairs(6000) is 12000 QChars long.
QString pairs(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::fromUtf8("\xF0\x9D\x94\xB8"); // U+1D538, a surrogate pair in UTF-16
    return s;
}

} // namespace

TEST(Spreadsheet, ValuesReadBackByXlrdAndLibreOffice) {
    const QStringList headings{"Código", "Nombre", "Valor", "Nota"};
    // Besides the commented runs, the rows mix whole numbers of both signs, a 64-bit integer,
    // empty cells, a date and long texts, including one of 40000 characters.
    const QList<QVariantList> data{
        {1, "Peña", 0.305, QVariant()},
        {-42, QString::fromUtf8("Ñandú Łódź €"), 1099511627776.0, QString::fromUtf8("⚾ ") + pairs(1)},
        {qlonglong(123456789012345678), "", 1234.5678, QDate(2019, 3, 28)},
        {536870912, QString(9000, QChar(0xE9)), -536870912, pairs(6000)},
        {-536870913, "x" + pairs(5000), QVariant(), QString(40000, 'x')},
        // Runs of numbers in one record, each kind a compact number holds: whole, hundredths, a double
        // whose low bits are zero; one that needs all eight bytes breaks the run, and so does a gap.
        {7, 3.05, 0.5, -0.25},
        {1.1, -21474836.47, QVariant(), 4},
        // Markup, a control character, a line break and what reads as an escape in an .xlsx cell.
        {-0.001, "a<b & c>d \"q\" 'p'", QStringLiteral("uno\x01dos\ttres\ncuatro"), "_x0041_ y _x00e9_ _x"},
    };
    QTemporaryDir dir;
    const QString xls = dir.filePath("valores.xls"), xlsx = dir.filePath("valores_x.xlsx");
    const QString emptyXls = dir.filePath("vacio.xls"), emptyXlsx = dir.filePath("vacio_x.xlsx");
    // The format follows the extension: a path ending in x is written as .xlsx.
    for (const QString& path : {xls, xlsx}) {
        RowSource source = rowsOf(headings, data);
        const WriteResult r = writeSpreadsheet(
            path.endsWith("x") ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Xls, path, source);
        EXPECT_EQ(r.rows, data.size());
        EXPECT_EQ(r.sheets, 1);
        // Only the 40000-character text is cut, down to kMaxCellChars, as the check on rows[5][3]
        // below shows.
        EXPECT_EQ(r.truncatedCells, 1);
    }
    for (const QString& path : {emptyXls, emptyXlsx}) {
        RowSource source = rowsOf(headings, {});
        EXPECT_EQ(writeSpreadsheet(path.endsWith("x") ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Xls,
                                   path, source)
                      .rows,
                  0);
    }

    // Files get the permissions any new file gets, whichever writer made them.
    EXPECT_EQ(QFileInfo(xlsx).permissions(), QFileInfo(xls).permissions());

    const QList<QVariantList> rows = sheetRows(headings, data, 0, data.size());
    // rows[3] holds data[2], since rows[0] holds the headings.
    EXPECT_EQ(rows[3][0], QVariant("123456789012345678"));
    EXPECT_EQ(rows[3][3], QVariant("2019-03-28"));
    EXPECT_EQ(rows[5][3].toString().size(), kMaxCellChars);

    // Only the .xls files go through xlrd; LibreOffice reads both formats below.
    const QList<testexport::XlrdSheet> book = testexport::readXlrd(xls);
    ASSERT_EQ(book.size(), 1);
    EXPECT_EQ(book[0].name, "Hoja1");
    expectXlrdSheet(book[0], rows);
    const QList<testexport::XlrdSheet> empty = testexport::readXlrd(emptyXls);
    ASSERT_EQ(empty.size(), 1);
    expectXlrdSheet(empty[0], sheetRows(headings, {}, 0, 0));

    // One LibreOffice run reads all four files. The first two hold the data, and the last two hold
    // only the headings.
    const auto files = testexport::readLibreOffice({xls, xlsx, emptyXls, emptyXlsx});
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(files[f].size(), 1);
        expectCsvSheet(files[f][0], f < 2 ? rows : sheetRows(headings, {}, 0, 0));
    }
}

// 70000 data rows go onto sheets of 65536 rows each. The headings plus 65535 data rows fill the
// first sheet, and the remaining 4465 go onto the second, again under the headings.
TEST(Spreadsheet, SeventyThousandRowsGoOnInASecondSheetOfALargeFile) {
    const QStringList headings{"N", "Doble", "Texto", "Marca", "Nulo a veces", "Unico"};
    QList<QVariantList> data;
    for (int i = 0; i < 70000; ++i)
        data << QVariantList{i,
                             i * 1.25 + 0.001,
                             QString::fromUtf8("Fila %1 — Ñ").arg(i),
                             i % 2 ? "S" : "N",
                             i % 7 ? QVariant(i % 97) : QVariant(),
                             QStringLiteral("cadena-unica-de-la-fila-%1").arg(i, 8, 10, QChar('0'))};
    QTemporaryDir dir;
    const QString path = dir.filePath("grande.xls");
    RowSource source = rowsOf(headings, data);
    const WriteResult result = writeXls(path, source);
    EXPECT_EQ(result.rows, 70000);
    EXPECT_EQ(result.sheets, 2);
    // Past the 7 MB that the header's FAT list covers: the container needs DIFAT sectors.
    EXPECT_GT(QFileInfo(path).size(), 8 * 1024 * 1024);

    const QList<QVariantList> first = sheetRows(headings, data, 0, 65535);
    const QList<QVariantList> second = sheetRows(headings, data, 65535, 70000);
    const QList<testexport::XlrdSheet> book = testexport::readXlrd(path);
    ASSERT_EQ(book.size(), 2);
    expectXlrdSheet(book[0], first);
    expectXlrdSheet(book[1], second);
    EXPECT_EQ(book[1].name, "Hoja2");

    const auto files = testexport::readLibreOffice({path});
    ASSERT_EQ(files[0].size(), 2);
    expectCsvSheet(files[0][0], first);
    expectCsvSheet(files[0][1], second);
}

// The sheet rule both formats share, at its edges: a sheet of 3 rows holds the headings and 2 rows.
TEST(Spreadsheet, SheetsSplitAtTheLimitEachWithTheHeadings) {
    // Records the rows each sheet gets. It checks that sheet indexes come as 0, 1, 2 and so on,
    // and that row numbers start at 0 within each sheet, with the headings as row 0.
    struct Recorder : SheetSink {
        QList<QList<QStringList>> sheets;
        void beginSheet(int index) override {
            EXPECT_EQ(index, sheets.size());
            sheets << QList<QStringList>();
        }
        void writeRow(quint32 row, const std::vector<Cell>& cells) override {
            EXPECT_EQ(row, quint32(sheets.back().size()));
            QStringList texts;
            for (const Cell& c : cells)
                texts << (c.kind == Cell::Kind::Number ? QString::number(c.number) : c.text);
            sheets.back() << texts;
        }
        void endSheet() override {}
    };
    // With at most 3 rows per sheet and the headings taking one, 5 data rows give sheets holding
    // rows 0–1, 2–3 and 4. With no rows there is still one sheet, holding only the headings.
    const struct {
        int rows;
        QList<QList<int>> sheets; // data rows of each sheet
    } cases[] = {
        {0, {{}}}, {2, {{0, 1}}}, {3, {{0, 1}, {2}}}, {4, {{0, 1}, {2, 3}}}, {5, {{0, 1}, {2, 3}, {4}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        QList<QVariantList> data;
        for (int i = 0; i < c.rows; ++i)
            data << QVariantList{i};
        RowSource source = rowsOf({"H"}, data);
        Recorder sink;
        const WriteResult r = splitIntoSheets(source, 3, 256, sink);
        EXPECT_EQ(r.rows, c.rows);
        ASSERT_EQ(sink.sheets.size(), c.sheets.size());
        for (qsizetype s = 0; s < c.sheets.size(); ++s) {
            QList<QStringList> want{{"H"}};
            for (int v : c.sheets[s])
                want << QStringList{QString::number(v)};
            EXPECT_EQ(sink.sheets[s], want);
        }
    }
}

// For each format: a good write comes first. A source that throws on its third row must then leave
// the earlier file unchanged byte for byte, and a path in a missing folder must fail with
// ExportError.
TEST(Spreadsheet, AFailedWriteKeepsTheFileThatWasThere) {
    QTemporaryDir dir;
    const QList<QVariantList> data{{1}, {2}, {3}};
    for (SpreadsheetFormat format : {SpreadsheetFormat::Xls, SpreadsheetFormat::Xlsx}) {
        const QString path = dir.filePath("tabla" + fileExtension(format));
        RowSource good = rowsOf({"A"}, data);
        writeSpreadsheet(format, path, good);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // failAfter 2 lets two rows through before the throw, so the failure comes partway through
        // the write.
        RowSource failing = rowsOf({"A"}, data, 2);
        EXPECT_THROW(writeSpreadsheet(format, path, failing), std::runtime_error);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();

        RowSource nowhere = rowsOf({"A"}, data);
        try {
            writeSpreadsheet(format, dir.filePath("no/existe" + fileExtension(format)), nowhere);
            ADD_FAILURE() << "wrote into a missing folder";
        } catch (const ExportError& e) {
            EXPECT_TRUE(e.text().startsWith("No se pudo crear el archivo")) << e.text().toStdString();
        }
    }
    // Nothing but the two files: no scratch files left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"tabla.xls", "tabla.xlsx"}));

    QStringList wide;
    // With 257 headings, writeXls must throw ExportError even though the source has no rows.
    for (int i = 0; i < 257; ++i)
        wide << QString::number(i);
    RowSource tooWide = rowsOf(wide, {});
    EXPECT_THROW(writeXls(dir.filePath("ancha.xls"), tooWide), ExportError);
}

TEST(Spreadsheet, GridRowsTakeTheVisibleColumnsAndReadNumbersFromText) {
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({"Equipo", "Nombre", "Oculta", "AVG"});
    const QStringList r0{"01", "Águilas", "x", "0.305"}, r1{"12", "", "y", "-3"};
    for (int c = 0; c < 4; ++c) {
        model.setItem(0, c, new QStandardItem(r0[c]));
        model.setItem(1, c, new QStandardItem(r1[c]));
    }
    // Columns come in the order given, not the model's order: {3, 0, 1} puts AVG first.
    RowSource source = modelRows(model, {3, 0, 1});
    EXPECT_EQ(source.headings, (QStringList{"AVG", "Equipo", "Nombre"}));
    QVariantList row;
    ASSERT_TRUE(source.next(row));
    // "01" stays text because plainNumber rejects a leading zero; "0.305" becomes a double.
    EXPECT_EQ(row, (QVariantList{0.305, "01", "Águilas"}));
    ASSERT_TRUE(source.next(row));
    // "-3" and "12" become doubles, and an empty text becomes an invalid QVariant.
    EXPECT_EQ(row, (QVariantList{-3.0, 12.0, QVariant()}));
    EXPECT_FALSE(source.next(row));

    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {{"0", 0.0},
                 {"305", 305.0},
                 {"-0.5", -0.5},
                 {"01", std::nullopt},
                 {"+5", std::nullopt},
                 {"1e3", std::nullopt},
                 {".5", std::nullopt},
                 {"2022-01", std::nullopt},
                 {"123456789012345", 123456789012345.0},
                 {"1234567890123456", std::nullopt},
                 {"1,5", std::nullopt},
                 {"", std::nullopt}};
    // Only plain decimals count as numbers: no plus sign, exponent, leading dot, comma or leading
    // zero, and at most 15 digits, so "1234567890123456", with 16 digits, stays text.
    for (const auto& c : cases)
        EXPECT_EQ(plainNumber(c.text), c.number) << c.text;
}
