// Reports of standings and games: standing-points.
#include "cli/Commands.h"
#include "cli/ReportCommand.h"
#include "cli/Session.h"
#include "competition/RepStanding.h"
#include "stats/StatsData.h"

namespace cli {

namespace {

// What the main window copies into a report form before running it.
void copyLeague(Session& session, reports::ReportFrame& frame) {
    frame.copyLeague(leagueOf(session));
}

report::Document standingPoints(Session& session, const ReportSelection& sel) {
    stats::StatsData data(session.dm());
    const stats::Seleccion s = data.seleccion(*sel.category, {}, sel.series);
    TFRepSTANDING form(session.dm());
    copyLeague(session, form.frame);
    form.QR_SERIE = tituloSerieCategoria(s.descripcionSerie, s.textoCategoria);
    return form.run(s.serie, s.categoria, *sel.division);
}

} // namespace

void registerCompetitionReports() {
    registerReport(QStringLiteral("standing-points"), standingPoints, {"category", "series", "division"});
}

} // namespace cli
