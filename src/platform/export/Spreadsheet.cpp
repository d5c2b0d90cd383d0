/*
 * Picks the extension and the writer by format: Xlsx gets .xlsx and writeXlsx, and Xls gets .xls
 * and writeXls.
 */
#include "platform/export/Spreadsheet.h"

namespace exporting {

QString fileExtension(SpreadsheetFormat format) {
    return format == SpreadsheetFormat::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
}

WriteResult writeSpreadsheet(SpreadsheetFormat format, const QString& path, RowSource& rows) {
    return format == SpreadsheetFormat::Xlsx ? writeXlsx(path, rows) : writeXls(path, rows);
}

} // namespace exporting
