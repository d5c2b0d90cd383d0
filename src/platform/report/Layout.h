#pragma once

#include "platform/report/Cursor.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/TextMeasurer.h"
#include <functional>

#include <QDateTime>

namespace report {

struct LayoutOptions {
    const TextMeasurer* measurer = nullptr; // null: QtTextMeasurer
    QDateTime printedAt;                    // invalid: now
    // Called before each band's own before-print: where a job may stop a long layout (by throwing),
    // and where tests see what happened before the first band.
    std::function<void()> beforeBand;
};

// Lays the report out over the cursor's rows. Runs the definition's callbacks on a copy of it, so
// the definition can be laid out again. An empty cursor gives a document without pages.
Document layoutReport(const ReportDefinition& definition, Cursor& data, const LayoutOptions& options = {});

} // namespace report
