// Reports of standings and games: standing-points, boxscore, scoresheet.
#include "cli/Commands.h"
#include "cli/ReportCommand.h"
#include "cli/Session.h"
#include "competition/RepBoxScores.h"
#include "competition/RepHojaAnotacion.h"
#include "competition/RepStanding.h"
#include "stats/StatsData.h"

namespace cli {

namespace {

// Dereferences sel.category and sel.division, which its registration lists as needs. StatsData
// resolves the series and category, and the title joins their texts.
report::Document standingPoints(Session& session, const ReportSelection& sel) {
    stats::StatsData data(session.dm());
    const stats::Seleccion s = data.seleccion(*sel.category, {}, sel.series);
    TFRepSTANDING form(session.dm());
    form.frame.copyLeague(leagueOf(session));
    form.QR_SERIE = tituloSerieCategoria(s.descripcionSerie, s.textoCategoria);
    return form.run(s.serie, s.categoria, *sel.division);
}

// abrirEncabezado must run first: it loads the game's row, whose Fecha is passed to run with the
// league's innings.
report::Document boxScore(Session& session, const ReportSelection& sel) {
    TFRepBOXSCORES form(session.dm());
    form.frame.copyLeague(leagueOf(session));
    form.abrirEncabezado(sel.series, *sel.game);
    const QDate fecha = form.QryResultados.value(QStringLiteral("Fecha")).toDate();
    return form.run(sel.series, *sel.game, fecha, stats::StatsData(session.dm()).innings());
}

// Needs only the series and game; the form reads the rest itself.
report::Document scoreSheet(Session& session, const ReportSelection& sel) {
    TFrRepHoja_ANOTACION form(session.dm());
    form.frame.copyLeague(leagueOf(session));
    return form.run(sel.series, *sel.game);
}

} // namespace

// Each needs list names the selection options a report requires before its function runs.
void registerCompetitionReports() {
    registerReport(QStringLiteral("standing-points"), standingPoints, {"category", "series", "division"});
    registerReport(QStringLiteral("boxscore"), boxScore, {"series", "game"});
    registerReport(QStringLiteral("scoresheet"), scoreSheet, {"series", "game"});
}

} // namespace cli
