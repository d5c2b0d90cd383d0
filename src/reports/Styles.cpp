/*
 * Builds styled labels and field elements, and lays out column tables whose headings and fields
 * take the same millimetre x and width from each Column, converted with mm.
 */
#include "reports/Styles.h"

namespace reports {

using report::Element;
using report::mm;

Element headingLabel(const QString& name, QRectF box, const QString& text, double pointSize) {
    Element e = report::label(name, box, text);
    // Bold at the given size; the text sits centred horizontally at the top of its box.
    e.font = report::font(pointSize, true);
    e.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return e;
}

Element whiteOnNavy(const QString& name, QRectF box, const QString& text, double pointSize) {
    Element e = report::label(name, box, text);
    e.font = report::font(pointSize, true);
    e.color = Qt::white;
    e.background = Navy;
    e.alignment = Qt::AlignCenter;
    return e;
}

// Example: prefix "QRLabel" and a column with field "X" at x 10 and width 40 give an element
// "QRLabelX" from 10 to 50 mm across, height mm at y.
void addHeadings(report::Band& band, const std::vector<Column>& columns, double y, double height,
                 double pointSize, const QString& prefix) {
    for (const Column& c : columns)
        band.elements.push_back(headingLabel(
            prefix + c.field, QRectF(mm(c.x), mm(y), mm(c.width), mm(height)), c.heading, pointSize));
}

void addFields(report::Band& band, const std::vector<Column>& columns, double y, double height,
               double pointSize, const QString& prefix) {
    for (const Column& c : columns) {
        // The element prints the value of c.field; the default prefixes differ from those of
        // addHeadings, so a column's heading and field do not share a name.
        Element e =
            report::fieldText(prefix + c.field, QRectF(mm(c.x), mm(y), mm(c.width), mm(height)), c.field);
        e.font = report::font(pointSize);
        e.alignment = Qt::AlignHCenter | Qt::AlignTop;
        band.elements.push_back(e);
    }
}

} // namespace reports
