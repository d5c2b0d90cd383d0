/*
 * Builds report pieces the roster and structure reports share. Each starts from a common style
 * helper and overrides only what differs.
 */
#include "league/StructureStyles.h"

#include "reports/Styles.h"

namespace reports {

report::FontSpec narrowBold(double pointSize) {
    report::FontSpec f = report::font(pointSize, true);
    f.family = QStringLiteral("Arial Narrow");
    return f;
}

report::Element whiteOnNavyField(const QString& name, QRectF box, const QString& field, double pointSize) {
    // Starts from the white-on-navy label with no text, then turns it into a field, so the
    // record's value prints in the same box and style.
    report::Element e = whiteOnNavy(name, box, QString(), pointSize);
    e.kind = report::ElementKind::Field;
    e.field = field;
    return e;
}

report::Group pageGroup(const QString& field, report::Length headerHeight) {
    report::Group g;
    g.name = QStringLiteral("QRGroup1");
    g.key = report::Group::onField(field);
    g.newPageOnChange = true;
    g.reprintOnNewPage = true;
    g.header.name = g.name;
    g.header.height = headerHeight;
    g.header.keepWithNext = true;
    return g;
}

report::Band totalEquipos(QRectF box, report::Length height, double pointSize) {
    report::Band footer;
    footer.name = QStringLiteral("QRBand1");
    footer.height = height;
    report::Element total = report::runningCount(QStringLiteral("QRExprTotal"), box, true);
    // The group footer shows a running count of detail lines; with a count of 12 it reads "Total
    // Equipos: 12".
    total.format = [](const QVariant& v) { return QStringLiteral("Total Equipos: ") + v.toString(); };
    total.font = report::font(pointSize, true);
    total.color = Navy;
    footer.elements.push_back(total);
    return footer;
}

} // namespace reports
