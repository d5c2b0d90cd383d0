#include "schedule/ScheduleReports.h"

#include "reports/ReportTable.h"
#include "schedule/CalendarData.h"
#include "schedule/RepCalendario.h"
#include "stats/StatsData.h"

namespace schedule {

namespace {

report::Document calendar(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Seleccion s = stats::seleccionDe(league, sel.categoria, {}, sel.serie);
    return TFRepCalendario::run(league, {s.serie, s.categoria, descripcionCategoria(league, s.categoria)});
}

} // namespace

void registerReports() {
    reports::registerReport(QStringLiteral("calendar"), reports::Need::Category | reports::Need::Series,
                            calendar);
}

} // namespace schedule
