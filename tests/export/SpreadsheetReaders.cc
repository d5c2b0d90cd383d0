/*
 * Reads spreadsheet files back with outside programs started as child processes. Each program goes
 * through run(), which turns a timeout, a crash or a nonzero exit into std::runtime_error carrying
 * the program's standard error. For xlrd, an inline Python script prints the workbook as JSON, and
 * readXlrd and readXlrdShapes turn that JSON into Qt values. For LibreOffice, readLibreOffice
 * converts every file in one headless run into one CSV file per sheet, and parseCsv splits each of
 * those files into rows.
 */
#include "SpreadsheetReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <stdexcept>

namespace testexport {

namespace {
// Each cell becomes null, a number or a text. Any other cell type becomes an object with its type
// and repr, which readXlrd shows as an "<unexpected cell>" text so that comparisons fail on it.
const char* kXlrdDump = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
out = []
for s in book.sheets():
    rows = []
    for r in range(s.nrows):
        row = []
        for c in range(s.ncols):
            cell = s.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                row.append(None)
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                row.append(cell.value)
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                cell.value.encode("utf-8")  # a surrogate pair split by the writer fails here
                row.append(cell.value)
            else:
                row.append({"type": cell.ctype, "value": repr(cell.value)})
        rows.append(row)
    out.append({"name": s.name, "rows": rows})
json.dump(out, sys.stdout)
)";

// on_demand together with unload_sheet keeps one sheet loaded at a time. Only the name, row count
// and first row of each sheet are printed, one list per path, in argument order.
const char* kXlrdShapes = R"(
import json, sys, xlrd
out = []
for path in sys.argv[1:]:
    book = xlrd.open_workbook(path, on_demand=True)
    sheets = []
    for i in range(book.nsheets):
        s = book.sheet_by_index(i)
        sheets.append({"name": s.name, "rows": s.nrows, "first": s.row_values(0) if s.nrows else []})
        book.unload_sheet(i)
    out.append(sheets)
json.dump(out, sys.stdout)
)";

// Standard output is read only after the process has ended. A failed start or a timeout makes
// waitForFinished return false, and on a timeout the QProcess destructor kills the program that is
// still running.
QByteArray run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error((program + " failed: ").toStdString() +
                                 p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}
} // namespace

QList<XlrdSheet> readXlrd(const QString& path) {
    // The script and the path are passed as arguments, with no shell in between. The limit is
    // 300000 ms, five minutes.
    const QByteArray json = run(QStringLiteral("/usr/bin/python3"), {"-c", kXlrdDump, path}, 300000);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Any JSON parse error stops here, before any sheet is built.
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("xlrd output: " + error.errorString().toStdString());
    QList<XlrdSheet> sheets;
    for (const QJsonValue& s : doc.array()) {
        XlrdSheet sheet;
        sheet.name = s["name"].toString();
        for (const QJsonValue& r : s["rows"].toArray()) {
            QVariantList row;
            for (const QJsonValue& c : r.toArray()) {
                // JSON numbers arrive as doubles, so integer cells are compared as doubles too.
                if (c.isNull())
                    row << QVariant();
                else if (c.isDouble())
                    row << c.toDouble();
                else if (c.isString())
                    row << c.toString();
                else
                    row << QStringLiteral("<unexpected cell %1>")
                               .arg(QString::fromUtf8(QJsonDocument(c.toObject()).toJson()));
            }
            sheet.rows << row;
        }
        sheets << sheet;
    }
    return sheets;
}

QList<QList<XlrdShape>> readXlrdShapes(const QStringList& paths) {
    // One Python run reads every path. The limit is 600000 ms, ten minutes.
    const QByteArray json =
        run(QStringLiteral("/usr/bin/python3"), QStringList{"-c", kXlrdShapes} + paths, 600000);
    QList<QList<XlrdShape>> files;
    for (const QJsonValue& f : QJsonDocument::fromJson(json).array()) {
        QList<XlrdShape> sheets;
        for (const QJsonValue& s : f.toArray()) {
            XlrdShape shape{s["name"].toString(), s["rows"].toInt(), {}};
            for (const QJsonValue& v : s["first"].toArray())
                shape.firstRow << v.toVariant();
            sheets << shape;
        }
        files << sheets;
    }
    // Output that does not parse gives an empty array, so whenever a path is given it fails this
    // check.
    if (files.size() != paths.size())
        throw std::runtime_error("xlrd did not read every file");
    return files;
}

// Parses CSV text with a quoted flag. Inside quotes, a doubled quote is one quote character, and
// commas and line ends stay in the field. Outside quotes, CR, LF or CRLF ends a row. `any` tells
// whether the current row has started, so a last line without a line end is kept, but a final line
// end adds no empty row. Example: a,"b""c" followed by LF gives one row with the fields a and b"c.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << field;
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            // CRLF counts as one line end, so Windows line ends add no empty rows.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Without this step, a last row with no line break after it would be lost.
    if (any) {
        row << field;
        rows << row;
    }
    return rows;
}

// All paths go to soffice in one run. Each input's sheets then appear in the output folder as
// files named base-N.csv, which are collected by base name and sorted by N.
QList<QList<CsvSheet>> readLibreOffice(const QStringList& paths) {
    // The scratch folder, with the profile and every CSV, is removed when the function returns.
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("no scratch folder");
    // A profile of our own, so that runs beside other LibreOffice users do not meet.
    const QString profile = QUrl::fromLocalFile(work.filePath("profile")).toString();
    const QString out = work.filePath("csv");
    // Separator, quote, UTF-8, from line 1, ..., the last token -1: every sheet to its own file.
    QStringList args{"-env:UserInstallation=" + profile,
                     "--headless",
                     "--convert-to",
                     "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                     "--outdir",
                     out};
    args << paths;
    // Only a failure of the run matters here; its output is not used.
    run(QStringLiteral("soffice"), args, 600000);

    QList<QList<CsvSheet>> files;
    QStringList bases;
    for (const QString& path : paths) {
        const QString base = QFileInfo(path).completeBaseName();
        // Two inputs with the same base name would write the same CSV names, so their sheets could
        // not be told apart.
        if (bases.contains(base))
            throw std::runtime_error("two files named " + base.toStdString() +
                                     ": their CSV files would meet");
        bases << base;
        QList<std::pair<int, QString>> found;
        static const QRegularExpression sheetNumber(QStringLiteral("(\\d+)\\.csv$"));
        for (const QFileInfo& f : QDir(out).entryInfoList({base + "-*.csv"}, QDir::Files))
            found << std::pair{sheetNumber.match(f.fileName()).captured(1).toInt(), f.filePath()};
        // No CSV for a file means LibreOffice did not load that file.
        if (found.isEmpty())
            throw std::runtime_error("LibreOffice could not load " + path.toStdString());
        // Pairs sort first by the sheet number as an integer, so sheet 10 comes after sheet 2,
        // where sorting by name would put it before.
        std::sort(found.begin(), found.end());
        QList<CsvSheet> sheets;
        for (const auto& [number, csv] : found) {
            QFile file(csv);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + csv.toStdString());
            sheets << parseCsv(QString::fromUtf8(file.readAll()));
        }
        files << sheets;
    }
    return files;
}

} // namespace testexport
