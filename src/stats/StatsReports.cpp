#include "stats/StatsReports.h"

#include "platform/jobs/Progress.h"
#include "reports/ReportTable.h"
#include "stats/Lideres.h"
#include "stats/RepTOPLideres.h"

namespace stats {

namespace {

// "Ver Reporte Top": the leaders of the selection written to the work table, then their report.
report::Document leaders(const login::LeagueContext& league, const Seleccion& sel) {
    const Seleccion s = league::Lookup(league).comprobada(sel);
    LideresCalculados lideres = InsertaTopLideres(league, s);
    jobs::current().message(QStringLiteral("Pulse ENTER para ver el Reporte."));
    return TFRepTOPLideres::run(
        league, {std::move(lideres), tituloRanking(s.top, s.descripcionCategoria), tituloPeriodo(s)});
}

} // namespace

void registerReports() {
    reports::registerReport(QStringLiteral("leaders"), reports::Need::Category | reports::Need::Period,
                            leaders);
}

} // namespace stats
