/*
 * Registers the calendar report, which needs a category and a series; its handler looks the
 * selection up for the league and prints it through TFRepCalendario.
 */
#include "schedule/ScheduleReports.h"

#include "league/Lookup.h"
#include "reports/ReportTable.h"
#include "schedule/RepCalendario.h"

namespace schedule {

namespace {

report::Document calendar(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Seleccion s = league::Lookup(league).seleccion(sel.categoria, {}, sel.serie);
    return TFRepCalendario::run(league, {s.serie, s.categoria, s.descripcionCategoria});
}

} // namespace

void registerReports() {
    reports::registerReport(QStringLiteral("calendar"), reports::Need::Category | reports::Need::Series,
                            calendar);
}

} // namespace schedule
