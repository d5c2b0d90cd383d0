#include "stats/StatsReports.h"

#include "platform/jobs/Progress.h"
#include "reports/ReportTable.h"
#include "stats/Lideres.h"
#include "stats/RepTOPLideres.h"
#include "stats/StatsData.h"

namespace stats {

namespace {

// "Ver Reporte Top": the leaders of the selection written to the work table, then their report.
report::Document leaders(const login::LeagueContext& league, const Seleccion& sel) {
    Seleccion s = seleccionDe(league, sel.categoria, sel.year, sel.porAno() ? QString() : sel.serie);
    s.top = sel.top;
    LideresCalculados lideres = InsertaTopLideres(league, s);
    jobs::current().message(QStringLiteral("Pulse ENTER para ver el Reporte."));
    return TFRepTOPLideres::run(
        league, {std::move(lideres), tituloRanking(s.top, s.textoCategoria), tituloPeriodo(s)});
}

} // namespace

void registerReports() {
    reports::registerReport(QStringLiteral("leaders"), reports::Need::Category | reports::Need::Period,
                            leaders);
}

} // namespace stats
