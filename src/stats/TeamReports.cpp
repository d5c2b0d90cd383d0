/*
 * Turns a league selection into the team offensive and defensive reports. Each run first checks
 * the selection against the league. It then derives a TeamReportInput from it, with the period,
 * the team range and the title. Last, it hands that input to a report form class: the offensive
 * report uses one of two classes, chosen by series or by year. registerTeamReports makes both runs
 * reachable by name. EquiposData holds the query of a category's teams. Its SQL is set at
 * construction, and recargar must run before codigoActual can return anything.
 */
#include "stats/TeamReports.h"

#include "league/EstructuraData.h"
#include "league/Lookup.h"
#include "reports/ReportTable.h"
#include "stats/RepDefensivaEquipos.h"
#include "stats/RepEstadisticasEquipos.h"
#include "stats/TeamQueries.h"

namespace stats {

namespace {

// The selection as the statistics page would make it, checked against the league.
league::Seleccion comprobada(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Lookup lookup(league);
    // The team is checked only when one is chosen. An empty code means every team and skips the
    // lookup. The result of equipo is not kept; the call is made only for its check.
    league::Seleccion s = lookup.comprobada(sel);
    if (!s.equipo.isEmpty())
        lookup.equipo(s.categoria, s.equipo);
    return s;
}

} // namespace

std::pair<QString, QString> rangoEquipos(const QString& equipo) {
    // The range is compared as text: an empty code gives "01" to "99", and "05" gives "05" to
    // "05".
    if (equipo.isEmpty())
        return {QStringLiteral("01"), QStringLiteral("99")};
    return {equipo, equipo};
}

QString equipoDeRango(const QString& equipo01, const QString& equipo02) {
    // This is the inverse of rangoEquipos: ("05","05") gives "05", and ("01","99") gives an empty
    // code.
    return equipo01 == equipo02 ? equipo01 : QString();
}

QString tituloEquipos(TeamReport kind, const league::Seleccion& s) {
    const bool ofensiva = kind == TeamReport::Ofensiva;
    // By series with the series description "Primera", the offensive title starts "Estadisticas
    // (Bateo y Picheo): Primera". By year it ends with the year instead.
    const QString descripcion =
        s.porAno() ? (ofensiva ? QStringLiteral("Estadisticas (Bateo y Picheo) correspondiente al ")
                               : QStringLiteral("Estadisticas DEFENSIVAS por Equipos correspondiente al ")) +
                         s.year
                   : (ofensiva ? QStringLiteral("Estadisticas (Bateo y Picheo): ")
                               : QStringLiteral("Estadisticas DEFENSIVAS por Equipos: ")) +
                         s.descripcionSerie;
    return descripcion + QStringLiteral(" Categoria: ") + league::captionCategoria(s.descripcionCategoria);
}

TeamReportInput entradaEquipos(TeamReport kind, const league::Seleccion& s) {
    TeamReportInput input;
    input.categoria = s.categoria;
    input.porAno = s.porAno();
    // periodo carries either the series code or the year, and porAno tells the form which one it
    // holds.
    input.periodo = s.porAno() ? s.year : s.serie;
    std::tie(input.equipo01, input.equipo02) = rangoEquipos(s.equipo);
    input.titulo = tituloEquipos(kind, s);
    return input;
}

report::Document ofensivaEquipos(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Seleccion s = comprobada(league, sel);
    const TeamReportInput input = entradaEquipos(TeamReport::Ofensiva, s);
    // Both branches receive the checked selection s, not the caller's sel.
    return s.porAno() ? TFRepEstadisticasEQUIPOS02::run(league, input)
                      : TFRepEstadisticasEQUIPOS::run(league, input);
}

report::Document defensivaEquipos(const login::LeagueContext& league, const league::Seleccion& sel) {
    const league::Seleccion s = comprobada(league, sel);
    return TFRepDefensivaEQUIPOS::run(league, entradaEquipos(TeamReport::Defensiva, s));
}

void registerTeamReports() {
    // The team is not among the needs, because an empty team code already runs over every team
    // through rangoEquipos.
    reports::registerReport(QStringLiteral("team-offense"), reports::Need::Category | reports::Need::Period,
                            ofensivaEquipos);
    reports::registerReport(QStringLiteral("team-defense"), reports::Need::Category | reports::Need::Period,
                            defensivaEquipos);
}

EquiposData::EquiposData() {
    QryEquipos.setSql(
        league::sqlEquiposLiga()); // the teams of the category, as the structure page lists them
}

void EquiposData::recargar(const login::LeagueContext& league, int categoria) {
    // The connection is set again on every reload, so a league change takes effect at the next
    // call.
    QryEquipos.setConnection(league.connection);
    QryEquipos.reopen({{QStringLiteral("Xcategoria"), categoria}});
}

QString EquiposData::codigoActual() const {
    // This is empty when the query is closed or the category has no teams.
    return QryEquipos.isOpen() && !QryEquipos.isEmpty() ? QryEquipos.text(QStringLiteral("Codigo"))
                                                        : QString();
}

} // namespace stats
