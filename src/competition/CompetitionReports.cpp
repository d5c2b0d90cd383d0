/*
 * Registers the competition reports with the table of reports, each under a name and the selection
 * needs that reportCommand enforces before the report runs. Each adapter turns the parsed
 * Seleccion into its report's input. Several first resolve the values through league::Lookup, so
 * the report receives the league's own series and category codes together with their descriptions.
 */
#include "competition/CompetitionReports.h"

#include "competition/RepBoxScores.h"
#include "competition/RepHojaAnotacion.h"
#include "competition/RepMVP.h"
#include "competition/RepMVPmesXmes.h"
#include "competition/RepRevisionDatos.h"
#include "competition/RepStanding.h"
#include "competition/RepStandingNormal.h"
#include "competition/RepStandingPlus.h"
#include "league/Lookup.h"
#include "reports/ReportTable.h"

namespace competition {

namespace {

// The series, category and division of a standings report, checked against the league.
StandingInput standingInput(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Lookup lookup(league);
    // The resolved selection supplies the series and category codes, and the descriptions used for
    // the title.
    const league::Seleccion s = lookup.seleccion(sel.categoria, {}, sel.serie);
    // Only the lookup's check is wanted here. Its result is not kept, and the division goes on as
    // given.
    lookup.division(s.categoria, sel.division);
    return {s.serie, s.categoria, sel.division,
            tituloSerieCategoria(s.descripcionSerie, s.descripcionCategoria)};
}

report::Document standingPoints(const login::LeagueContext& league, const league::Seleccion& sel) {
    return TFRepSTANDING::run(league, standingInput(league, sel));
}

report::Document standingNormal(const login::LeagueContext& league, const league::Seleccion& sel) {
    return TFRepSTANDING_Normal::run(league, standingInput(league, sel));
}

report::Document standingExpanded(const login::LeagueContext& league, const league::Seleccion& sel) {
    return TFrRepSTANDING_PLUS_3::run(league, standingInput(league, sel));
}

report::Document mvpDay(const login::LeagueContext& league, const league::Seleccion& sel) {
    // The category is looked up only for its check; the report gets the values as given.
    league::Lookup(league).categoria(sel.categoria);
    return TFRepMVP::run(league, {sel.categoria, sel.fecha});
}

report::Document mvpMonths(const login::LeagueContext& league, const league::Seleccion& sel) {
    // Only the year is used. A --series given instead yields its first four characters as the
    // year.
    return TFRepMVPmesXmes::run(league, sel.year);
}

report::Document boxScore(const login::LeagueContext& league, const league::Seleccion& s) {
    // The box score and the score sheet both take the series and the game number, with no lookup.
    return TFRepBOXSCORES::run(league, {s.serie, s.numJuego});
}

report::Document scoreSheet(const login::LeagueContext& league, const league::Seleccion& s) {
    return TFrRepHoja_ANOTACION::run(league, {s.serie, s.numJuego});
}

// The series, and the category when one is given (0: every category), checked against the league.
report::Document proofing(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Lookup lookup(league);
    RevisionInput input{sel.serie, {}, sel.categoria, {}};
    // With no category, its description stays empty and only the series is looked up.
    if (sel.categoria > 0)
        input.descripcionCategoria = lookup.categoria(sel.categoria).descripcion;
    input.descripcionSerie = lookup.serie(sel.serie).descripcion;
    return TFRepRevisionDatos::run(league, input);
}

} // namespace

// The needs given here decide which options reportCommand demands. The standings need category,
// series and division; the two game reports need series and game.
void registerReports() {
    reports::registerReport(QStringLiteral("standing-points"),
                            reports::Need::Category | reports::Need::Series | reports::Need::Division,
                            standingPoints);
    reports::registerReport(QStringLiteral("standing-normal"),
                            reports::Need::Category | reports::Need::Series | reports::Need::Division,
                            standingNormal);
    reports::registerReport(QStringLiteral("standing-expanded"),
                            reports::Need::Category | reports::Need::Series | reports::Need::Division,
                            standingExpanded);
    reports::registerReport(QStringLiteral("boxscore"), reports::Need::Series | reports::Need::Game,
                            boxScore);
    reports::registerReport(QStringLiteral("scoresheet"), reports::Need::Series | reports::Need::Game,
                            scoreSheet);
    reports::registerReport(QStringLiteral("mvp-day"), reports::Need::Category | reports::Need::Date, mvpDay);
    reports::registerReport(QStringLiteral("mvp-months"), reports::Need::Year, mvpMonths);
    reports::registerReport(QStringLiteral("proofing"), reports::Need::Series, proofing);
}

} // namespace competition
