#pragma once

#include "platform/report/Cursor.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/TextMeasurer.h"

#include <QDateTime>

namespace report {

struct LayoutOptions {
    const TextMeasurer* measurer = nullptr; // null: QtTextMeasurer
    QDateTime printedAt;                    // invalid: now
};

// Lays the report out over the cursor's rows. Runs the definition's callbacks on a copy of it, so
// the definition can be laid out again. An empty cursor gives a document without pages.
Document layoutReport(const ReportDefinition& definition, Cursor& data, const LayoutOptions& options = {});

} // namespace report
