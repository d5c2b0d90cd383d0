#include "league/StructureReports.h"

#include "league/RepEstructura.h"
#include "league/RepRosters.h"
#include "reports/ReportTable.h"

namespace reports {

namespace {

// The roster of the selection: its team (all teams when none), its category (all when none) and its order.
report::Document roster(const login::LeagueContext& league, const league::Seleccion& s) {
    RosterInput input;
    input.porNumeros = s.orden == QLatin1String("numbers");
    const league::Lookup lookup(league);
    if (s.hayCategoria())
        input.categoria = lookup.categoria(s.categoria).codigo;
    if (!s.equipo.isEmpty()) {
        lookup.equipo(s.equipo);
        input.equipoDesde = input.equipoHasta = s.equipo;
    }
    return TFRepROSTERS::run(league, input);
}

report::Document structure(const login::LeagueContext& league, const league::Seleccion&) {
    return TFRepESTRUCTURA::run(league);
}

} // namespace

void registerStructureReports() {
    registerReport(QStringLiteral("roster"), Needs(), roster);
    registerReport(QStringLiteral("structure"), Needs(), structure);
}

} // namespace reports
