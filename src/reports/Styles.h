#pragma once

// Styled pieces the report forms share: heading labels, white-on-navy labels, and tables of columns
// whose headings and fields line up.

#include "platform/report/Definition.h"
#include "reports/PageFrame.h"

#include <vector>

namespace reports {

// A bold centred heading over a column.
report::Element headingLabel(const QString& name, QRectF box, const QString& text, double pointSize = 7);

// White bold text on a navy box, centred: the captions of the forms' heading rows.
report::Element whiteOnNavy(const QString& name, QRectF box, const QString& text, double pointSize);

// One column of a table: its heading, the field it prints, x and width in millimetres.
struct Column {
    QString heading;
    QString field;
    double x = 0;
    double width = 0;
};

// The headings of the columns at height y (millimetres), named prefix + field.
void addHeadings(report::Band& band, const std::vector<Column>& columns, double y, double height,
                 double pointSize, const QString& prefix = QStringLiteral("QRLabel"));
// The fields of the columns at height y (millimetres), named prefix + field.
void addFields(report::Band& band, const std::vector<Column>& columns, double y, double height,
               double pointSize, const QString& prefix = QStringLiteral("QRDBText"));

} // namespace reports
