/*
 * Builds the points standings report. The query's afterOpen hook stores the top row's points.
 * definition then builds the shared standing form, with a difference column that subtracts each
 * team's points from that stored value. runStanding drives the opening and the layout, and a
 * legend of the points per result is added as a second page footer.
 */
#include "competition/RepStanding.h"

#include "competition/StandingBands.h"
#include "competition/StandingQueries.h"
#include "league/Lookup.h"

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::Navy;

Band legendBand(const report::PageSetup& page) {
    Band band;
    band.name = QStringLiteral("QRBand1");
    band.height = mm(22);
    // Centres the 60 mm legend at half the content width less 30 mm.
    const double x = page.contentWidth() / 2 - mm(30);
    const QStringList lines{QStringLiteral("Detalle de Puntos"), QStringLiteral("GANADOS (G) = 3"),
                            QStringLiteral("EMPATE (E) = 1"), QStringLiteral("PERDIDOS (P) = 0")};
    // Lines fall 5 mm apart, starting at 1 mm; the first line, the heading, is bold and navy, and
    // the rest are plain black.
    for (int i = 0; i < lines.size(); ++i) {
        Element e = report::label(QStringLiteral("QRLabelPuntos%1").arg(i),
                                  QRectF(x, mm(1 + 5 * i), mm(60), mm(5)), lines[i]);
        e.font = report::font(9, i == 0);
        e.color = i == 0 ? Navy : QColor(Qt::black);
        band.elements.push_back(e);
    }
    return band;
}

} // namespace

// Plain concatenation: the series description, "(CATEGORIA: ", the category caption, then ")".
QString tituloSerieCategoria(const QString& descripcionSerie, const QString& descripcionCategoria) {
    return descripcionSerie + QStringLiteral("(CATEGORIA: ") +
           league::captionCategoria(descripcionCategoria) + QStringLiteral(")");
}

report::Document TFRepSTANDING::run(const login::LeagueContext& league, const StandingInput& input) {
    return TFRepSTANDING(league, input).run();
}

TFRepSTANDING::TFRepSTANDING(const login::LeagueContext& league, StandingInput input)
    : frame(league), input_(std::move(input)) {
    QryStanding.setSql(competition::sqlStanding());
    QryStanding.afterOpen = [this](db::Query&) { QryStandingAfterOpen(); };
}

void TFRepSTANDING::QryStandingAfterOpen() {
    // An empty standings gives 0, so nothing is read from an empty query.
    Xptos_1ro = QryStanding.isEmpty() ? 0 : QryStanding.asInt(QStringLiteral("Puntos"));
}

report::Document TFRepSTANDING::run() {
    return competition::runStanding(frame, QryStanding, input_, [this] { return definition(); });
}

report::ReportDefinition TFRepSTANDING::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Reporte de Standing (PUNTOS)");
    const report::PageSetup& page = def.page; // Letter, portrait, one column

    competition::StandingForm form;
    form.title = QStringLiteral("S T A N D I N G");
    form.QR_SERIE = input_.QR_SERIE;
    form.right = reports::HeaderImage{reports::HeaderImage::Mark, QStringLiteral("QRImage1")};
    form.columns = {
        {QStringLiteral("E Q U I P O S"), QStringLiteral("Nombre"), 12, 76},
        {QStringLiteral("G"), QStringLiteral("JG"), 88, 15},
        {QStringLiteral("P"), QStringLiteral("JP"), 103, 15},
        {QStringLiteral("E"), QStringLiteral("Empate"), 118, 15},
        {QStringLiteral("PTOS."), QStringLiteral("Puntos"), 133, 18},
        {QStringLiteral("DIF."), QStringLiteral("QR_DIF"), 151, 18},
        {QStringLiteral("PORC."), QStringLiteral("Porc"), 169, 21.5},
    };
    // Copied into the lambda, so definition must run after the query has opened. For example, with
    // 30 points at the top, a team with 24 shows 6 and the top team shows 0.
    const int first = Xptos_1ro;
    form.computed.insert(QStringLiteral("QR_DIF"), [first](const report::Record& r) {
        return QString::number(first - r.value(QStringLiteral("Puntos")).toInt());
    });
    form.colors = {{QStringLiteral("JP"), Qt::red}, {QStringLiteral("QR_DIF"), Qt::red}};

    def.pageHeader = competition::standingHeader(frame, page, form);
    def.groups.push_back(competition::divisionGroup());
    def.detail = competition::standingDetail(frame, page, form);
    def.pageFooters.push_back(frame.pageFooter(page));
    // The frame's footer comes first, then the points legend.
    def.pageFooters.push_back(legendBand(page));
    return def;
}
