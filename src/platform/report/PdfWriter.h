#pragma once

#include "platform/report/Document.h"

#include <QByteArray>
#include <functional>

class QPagedPaintDevice;
class QPdfWriter;
class QSizeF;

namespace report {

// Writes the document as a PDF (Letter or the document's page size, no margins of its own: the
// layout has them). The file carries the document's title and the time it was written.
// Returns false with a reason in error when the file cannot be written.
bool writePdf(const Document& document, const QString& path, QString* error = nullptr);

// The document as a PDF, the writer prepared by setUp (title, metadata) and its paper set. A fetched
// JPEG that its box does not shrink is held as it came. Empty when the PDF cannot be painted.
QByteArray pdfBytes(const Document& document, const std::function<void(QPdfWriter&)>& setUp);

// Sets a paged device to a document's paper: upright size plus orientation, no margins.
void setPaper(QPagedPaintDevice& device, const QSizeF& size);

} // namespace report
