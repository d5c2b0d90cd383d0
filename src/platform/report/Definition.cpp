/*
 * Implements page geometry, the element factories and the name lookups over a report definition.
 * Each factory sets kind, name and box through make, then fills only the field its kind reads;
 * every other member keeps the Element defaults. bands() lists pointers into the definition's own
 * optionals and vectors, and band and element search that list by name.
 */
#include "platform/report/Definition.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>

namespace report {

QSizeF PageSetup::pageSize() const {
    // Landscape swaps the paper's width and height.
    return orientation == Orientation::Portrait ? paper : paper.transposed();
}

Length PageSetup::contentWidth() const {
    return pageSize().width() - margins.left - margins.right;
}

Length PageSetup::columnWidth() const {
    // A column count below 1 is treated as one. Example: Letter portrait has a content width of
    // 2159 − 127 − 127 = 1905, so two columns spaced 50 apart are (1905 − 50) / 2 = 927.5 wide
    // each.
    const int n = std::max(1, columns);
    return (contentWidth() - columnSpacing * (n - 1)) / n;
}

namespace {
Element make(ElementKind kind, QString name, QRectF box) {
    Element e;
    e.kind = kind;
    e.name = std::move(name);
    e.box = box;
    return e;
}
} // namespace

Element label(QString name, QRectF box, QString text) {
    Element e = make(ElementKind::Text, std::move(name), box);
    e.text = std::move(text);
    return e;
}

Element fieldText(QString name, QRectF box, QString field) {
    Element e = make(ElementKind::Field, std::move(name), box);
    e.field = std::move(field);
    return e;
}

Element computed(QString name, QRectF box, std::function<QString(const Record&)> compute) {
    Element e = make(ElementKind::Computed, std::move(name), box);
    e.compute = std::move(compute);
    return e;
}

Element picture(QString name, QRectF box, Picture image) {
    Element e = make(ElementKind::Image, std::move(name), box);
    e.image = std::move(image);
    return e;
}

Element rectangle(QRectF box) {
    return make(ElementKind::Rectangle, {}, box);
}

Element hLine(QRectF box) {
    return make(ElementKind::HLine, {}, box);
}

Element vLine(QRectF box) {
    return make(ElementKind::VLine, {}, box);
}

Element pageNumber(QRectF box, QString pattern) {
    Element e = make(ElementKind::PageNumber, {}, box);
    e.pattern = std::move(pattern);
    return e;
}

Element printDate(QRectF box, QString pattern) {
    Element e = make(ElementKind::Date, {}, box);
    e.pattern = std::move(pattern);
    return e;
}

Element printTime(QRectF box, QString pattern) {
    Element e = make(ElementKind::Time, {}, box);
    e.pattern = std::move(pattern);
    return e;
}

// A running count reads no field; its total starts at 0 from the Element defaults.
Element runningCount(QString name, QRectF box, bool resetAfterPrint) {
    Element e = make(ElementKind::Count, std::move(name), box);
    e.resetAfterPrint = resetAfterPrint;
    return e;
}

Element runningSum(QString name, QRectF box, QString field, bool resetAfterPrint) {
    Element e = make(ElementKind::Sum, std::move(name), box);
    e.field = std::move(field);
    e.resetAfterPrint = resetAfterPrint;
    return e;
}

FontSpec font(double pointSize, bool bold, bool italic) {
    FontSpec f;
    f.pointSize = pointSize;
    f.bold = bold;
    f.italic = italic;
    return f;
}

QString displayText(const QVariant& value) {
    return db::Query::displayText(value);
}

Element* Band::element(const QString& name) {
    for (Element& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The field name is moved into the closure, so the key reads that field of whatever record it is
// given.
std::function<QVariant(const Record&)> Group::onField(QString field) {
    return [field = std::move(field)](const Record& r) { return r.value(field); };
}

// The order is page header, column header, each group's header followed by its footer, detail,
// summary, then page footers. The pointers stay valid only while those vectors and optionals are
// not resized, reassigned or reset.
std::vector<Band*> ReportDefinition::bands() {
    std::vector<Band*> all;
    auto add = [&](std::optional<Band>& b) {
        if (b)
            all.push_back(&*b);
    };
    add(pageHeader);
    add(columnHeader);
    for (Group& g : groups) {
        all.push_back(&g.header);
        add(g.footer);
    }
    all.push_back(&detail);
    add(summary);
    for (Band& b : pageFooters)
        all.push_back(&b);
    return all;
}

Band* ReportDefinition::band(const QString& name) {
    // Names are compared with QString ==, which is case-sensitive, and the first match in bands()
    // order wins.
    for (Band* b : bands())
        if (b->name == name)
            return b;
    return nullptr;
}

Element* ReportDefinition::element(const QString& name) {
    // Bands are searched in bands() order, so an element name used in several bands finds the one
    // in the earliest band.
    for (Band* b : bands())
        if (Element* e = b->element(name))
            return e;
    return nullptr;
}

} // namespace report
