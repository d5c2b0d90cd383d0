/*
 * Builds the standard standings report on the same query and form as the points version. Its
 * afterOpen hook stores the top row's wins, losses and points. The difference column is computed
 * from the stored wins and losses through competition::gamesBehind. Compared with the points
 * version, it has no points column and no legend footer.
 */
#include "competition/RepStandingNormal.h"

#include "competition/StandingBands.h"
#include "competition/StandingQueries.h"

report::Document TFRepSTANDING_Normal::run(const login::LeagueContext& league, const StandingInput& input) {
    return TFRepSTANDING_Normal(league, input).run();
}

TFRepSTANDING_Normal::TFRepSTANDING_Normal(const login::LeagueContext& league, StandingInput input)
    : frame(league), input_(std::move(input)) {
    QryStanding.setSql(competition::sqlStanding());
    QryStanding.afterOpen = [this](db::Query&) { QryStandingAfterOpen(); };
}

void TFRepSTANDING_Normal::QryStandingAfterOpen() {
    // With no rows, each stored value is 0 and the empty query is not read.
    const bool empty = QryStanding.isEmpty();
    xGanados1ro = empty ? 0 : QryStanding.asInt(QStringLiteral("JG"));
    xPerdidos1ro = empty ? 0 : QryStanding.asInt(QStringLiteral("JP"));
    Xptos_1ro = empty ? 0 : QryStanding.asInt(QStringLiteral("Puntos"));
}

report::Document TFRepSTANDING_Normal::run() {
    return competition::runStanding(frame, QryStanding, input_, [this] { return definition(); });
}

report::ReportDefinition TFRepSTANDING_Normal::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Reporte de Standing Normal");
    const report::PageSetup& page = def.page; // Letter, portrait, one column

    competition::StandingForm form;
    form.title = QStringLiteral("S T A N D I N G");
    form.QR_SERIE = input_.QR_SERIE;
    form.serieBesideTitle = true;
    form.columns = {
        {QStringLiteral("E Q U I P O S"), QStringLiteral("Nombre"), 12, 90},
        {QStringLiteral("G"), QStringLiteral("JG"), 102, 18},
        {QStringLiteral("P"), QStringLiteral("JP"), 120, 18},
        {QStringLiteral("DIF."), QStringLiteral("QR_DIF"), 138, 25},
        {QStringLiteral("PORC."), QStringLiteral("Porc"), 163, 27.5},
    };
    // These are copied by value when the layout is built, so the query must already be open and
    // its hook must have run.
    const int w1 = xGanados1ro, l1 = xPerdidos1ro;
    form.computed.insert(QStringLiteral("QR_DIF"), [w1, l1](const report::Record& r) {
        return report::displayText(competition::gamesBehind(w1, l1, r.value(QStringLiteral("JG")).toInt(),
                                                            r.value(QStringLiteral("JP")).toInt()));
    });
    // Losses and the difference print in red.
    form.colors = {{QStringLiteral("JP"), Qt::red}, {QStringLiteral("QR_DIF"), Qt::red}};

    def.pageHeader = competition::standingHeader(frame, page, form);
    def.groups.push_back(competition::divisionGroup());
    def.detail = competition::standingDetail(frame, page, form);
    def.pageFooters.push_back(frame.pageFooter(page));
    return def;
}
