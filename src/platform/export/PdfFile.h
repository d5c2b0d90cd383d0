#pragma once

#include "platform/report/Document.h"

#include <QString>

namespace exporting {

struct PdfProperties {
    QString title;
    QString author;
    QString creator;
};

// Writes the document as a PDF whose information dictionary and XMP metadata carry the properties
// (QPdfWriter has no author of its own). The file appears only when complete.
// Throws ExportError when it cannot be written.
void writePdfFile(const report::Document& document, const PdfProperties& properties, const QString& path);

} // namespace exporting
