#include "competition/CompetitionReports.h"

#include "competition/RepBoxScores.h"
#include "competition/RepHojaAnotacion.h"
#include "competition/RepStanding.h"
#include "competition/StandingData.h"
#include "reports/ReportTable.h"
#include "stats/StatsData.h"

namespace competition {

namespace {

report::Document standingPoints(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Seleccion s = stats::seleccionDe(league, sel.categoria, {}, sel.serie);
    bool found = false;
    for (const auto& [codigo, descripcion] : divisiones(league, s.categoria))
        found = found || codigo == sel.division;
    if (!found)
        throw reports::SelectionError(QStringLiteral("La division %1 no existe en la categoria %2.")
                                          .arg(sel.division)
                                          .arg(s.categoria));
    return TFRepSTANDING::run(league, {s.serie, s.categoria, sel.division,
                                       tituloSerieCategoria(s.descripcionSerie, s.textoCategoria)});
}

report::Document boxScore(const login::LeagueContext& league, const league::Seleccion& s) {
    return TFRepBOXSCORES::run(league, {s.serie, s.numJuego});
}

report::Document scoreSheet(const login::LeagueContext& league, const league::Seleccion& s) {
    return TFrRepHoja_ANOTACION::run(league, {s.serie, s.numJuego});
}

} // namespace

void registerReports() {
    reports::registerReport(QStringLiteral("standing-points"), {"category", "series", "division"},
                            standingPoints);
    reports::registerReport(QStringLiteral("boxscore"), {"series", "game"}, boxScore);
    reports::registerReport(QStringLiteral("scoresheet"), {"series", "game"}, scoreSheet);
}

} // namespace competition
