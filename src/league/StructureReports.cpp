#include "league/StructureReports.h"

#include "league/RepEstructura.h"
#include "league/RepRosters.h"
#include "reports/ReportTable.h"

namespace reports {

namespace {

// Whether the statement, run with the parameter, gives a row.
bool existe(const login::LeagueContext& league, const QString& sql, const QString& param,
            const QVariant& value) {
    db::Query q;
    q.setConnection(league.connection);
    q.setSql(sql);
    q.reopen({{param, value}});
    return !q.isEmpty();
}

// The roster of the selection: its team (all teams when none), its category (all when none) and its order.
report::Document roster(const login::LeagueContext& league, const league::Seleccion& s) {
    RosterInput input;
    input.porNumeros = s.orden == QLatin1String("numbers");
    if (s.hayCategoria()) {
        if (!existe(league, QStringLiteral("SELECT Codigo FROM CATEGORIAS WHERE Codigo = :Xcategoria"),
                    QStringLiteral("Xcategoria"), s.categoria))
            throw SelectionError(QStringLiteral("La categoria %1 no existe en esta liga.").arg(s.categoria));
        input.categoria = s.categoria;
    }
    if (!s.equipo.isEmpty()) {
        if (!existe(league, QStringLiteral("SELECT Codigo FROM Equipos WHERE Codigo = :Xequipo"),
                    QStringLiteral("Xequipo"), s.equipo))
            throw SelectionError(QStringLiteral("El equipo %1 no existe en esta liga.").arg(s.equipo));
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
