#pragma once

#include "platform/report/Document.h"
#include "platform/report/TextMeasurer.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

namespace exporting {

// What a grid export to PDF prints besides the grid; the rest of the look is fixed (Arial, navy).
struct GridPdfSettings {
    QString header;      // heads every page; also the document's title
    QString contactLine; // the footer's second line
    QString maker;       // the document's creator
};

// The pages of a grid: the visible columns given, in that order, with the model's headings on every
// page, fitted to the page width (landscape and then smaller type when the grid is too wide). An empty
// grid gives one page with the headings.
report::Document gridPdfDocument(const QAbstractItemModel& model, const QList<int>& columns,
                                 const GridPdfSettings& settings, const report::TextMeasurer& measurer);

// Writes that document as a PDF with "KELMARO" as author and the maker as creator.
// Throws ExportError when the file cannot be written.
void writeGridPdf(const QAbstractItemModel& model, const QList<int>& columns, const GridPdfSettings& settings,
                  const QString& path);

} // namespace exporting
