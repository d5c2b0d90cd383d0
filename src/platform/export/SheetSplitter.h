#pragma once

#include "platform/export/Cell.h"
#include "platform/export/RowSource.h"
#include "platform/export/Spreadsheet.h"

#include <vector>

namespace exporting {

// Where the rows of one file go, sheet by sheet; one implementation per file format.
class SheetSink {
public:
    virtual ~SheetSink() = default;
    virtual void beginSheet(int index) = 0; // 0-based
    virtual void writeRow(quint32 row, const std::vector<Cell>& cells) = 0;
    virtual void endSheet() = 0;
};

// Feeds `rows` to `sink` in sheets of at most rowsPerSheet rows, each starting with the headings.
// Throws ExportError when a row is wider than maxColumns.
WriteResult splitIntoSheets(RowSource& rows, quint32 rowsPerSheet, int maxColumns, SheetSink& sink);

} // namespace exporting
