#pragma once

// Reads spreadsheet files back with outside readers: xlrd (Debian's python3-xlrd) and LibreOffice's
// CSV conversion. Both throw std::runtime_error when the reader fails or cannot load the file.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace testexport {

// A sheet as xlrd sees it: a cell is an invalid QVariant (empty), a double or a QString.
struct XlrdSheet {
    QString name;
    QList<QVariantList> rows;
};
QList<XlrdSheet> readXlrd(const QString& path);

// For many files at once (one xlrd run): each sheet's name, row count and first row.
struct XlrdShape {
    QString name;
    int rows = 0;
    QVariantList firstRow;
};
QList<QList<XlrdShape>> readXlrdShapes(const QStringList& paths);

// Every sheet of every file through LibreOffice (one run for all files): per file, per sheet, the rows
// as the CSV has them.
using CsvSheet = QList<QStringList>;
QList<QList<CsvSheet>> readLibreOffice(const QStringList& paths);

QList<QStringList> parseCsv(const QString& text);

} // namespace testexport
