#pragma once

#include "platform/report/Document.h"

#include <QByteArray>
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

// Appends an incremental update to a finished PDF that gives it a new information dictionary.
// Returns the PDF unchanged when its trailer cannot be read.
QByteArray withInfo(const QByteArray& pdf, const PdfProperties& properties, const QDateTime& created);

} // namespace exporting
