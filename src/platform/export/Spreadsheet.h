#pragma once

#include "platform/export/RowSource.h"

#include <QString>

namespace exporting {

enum class SpreadsheetFormat { Xls, Xlsx };

// ".xls" or ".xlsx".
QString fileExtension(SpreadsheetFormat format);

struct WriteResult {
    qint64 rows = 0;           // data rows written, headings not counted
    int sheets = 0;            // every sheet starts with the headings
    qint64 truncatedCells = 0; // texts cut at kMaxCellChars
};

// Writes the headings in the first row and then every row of `rows`, values only. When a sheet is full
// (65,536 rows in .xls, 1,048,576 in .xlsx, headings included) the rows go on in another sheet of the
// same file, which starts with the headings again. An empty source gives one sheet with the headings.
// The file appears only when complete: an existing one is replaced then, and kept when writing fails.
// Memory does not grow with the number of rows. Throws ExportError (or what rows.next throws).
WriteResult writeXls(const QString& path, RowSource& rows);
WriteResult writeXlsx(const QString& path, RowSource& rows);
WriteResult writeSpreadsheet(SpreadsheetFormat format, const QString& path, RowSource& rows);

} // namespace exporting
