/*
 * Builds the parts that the team offensive and defensive report forms share. These are the text of
 * printed numbers, the period and team-range parameters of the query, the page header, and one
 * group per team closed by a count footer. A band returned by cabeceraEquipos can be handed to
 * grupoEquipo, which moves it into the group as its header. The title and the team's name then
 * head each team.
 */
#include "stats/TeamReportParts.h"

#include <cmath>

namespace stats {

using report::Band;
using report::Element;
using report::mm;

QString cifra(const QVariant& v) {
    if (v.isNull())
        return {};
    bool numeric = false;
    const double x = v.toDouble(&numeric);
    // Rounding goes through x*100, so 2.3333333 becomes 233 and prints as 2.33, and 4.5 prints as
    // 4.5, not 4.50. With 'g' and 15 digits, values below 1e15 print without an exponent. A
    // numeric string is converted too, so "007" prints as 7.
    return numeric ? QString::number(std::round(x * 100) / 100, 'g', 15) : v.toString();
}

// The category (:Xcategoria or :Xcod_Categoria in the queries) is not set here, so the caller must
// set it.
void parametrosEquipos(db::Query& q, const TeamReportInput& input) {
    q.setParam(QStringLiteral("XcodigoTorneo"), input.periodo);
    q.setParam(QStringLiteral("Xcod_Equipo01"), input.equipo01);
    q.setParam(QStringLiteral("Xcod_Equipo02"), input.equipo02);
}

Band cabeceraEquipos(const reports::ReportFrame& frame, const report::PageSetup& page, const QString& titulo,
                     reports::HeaderOptions options) {
    // This replaces any subtitles the caller placed in options. The second subtitle starts with
    // empty text and becomes a data field below.
    options.subtitles = {{QStringLiteral("Label_Titulo_Reporte"), titulo, 13, reports::Subtitle::Red},
                         {QStringLiteral("QRDBTextEquipo"), {}, 13}};
    Band header = frame.pageHeader(page, options);
    // The element is found by the name given to the subtitle above, so the two names must stay the
    // same.
    Element* team = header.element(QStringLiteral("QRDBTextEquipo"));
    team->kind = report::ElementKind::Field;
    team->field = QStringLiteral("Equipo");
    return header;
}

report::Group grupoEquipo(Band header) {
    report::Group group;
    group.name = QStringLiteral("QRGroupEquipo");
    group.key = report::Group::onField(QStringLiteral("Equipo"));
    // A change of Equipo starts a new page, so each team prints on its own pages.
    group.newPageOnChange = true;
    group.header = std::move(header);

    Band total;
    total.name = QStringLiteral("QRBandTotal");
    total.height = mm(6);
    Element count =
        report::runningCount(QStringLiteral("QRExprTotal"), QRectF(0, mm(1), mm(60), mm(4.5)), true);
    count.font = report::font(8, true);
    count.color = reports::Navy;
    count.format = [](const QVariant& v) { return QStringLiteral("Total: ") + v.toString(); };
    total.elements.push_back(count);
    group.footer = total;
    return group;
}

} // namespace stats
