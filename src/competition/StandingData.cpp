/*
 * Holds the divisions and standings queries of the standings screen and binds their parameters.
 * The divisions query, reopened for a category, decides which division the standings read.
 * recargarDivisiones must therefore run before recargarStanding or consultaStanding. The consulta
 * methods build the same statements with their values for use on another connection.
 */
#include "competition/StandingData.h"

#include "competition/StandingQueries.h"

namespace competition {

void parametrosStanding(db::Query& standing, const QString& serie, int categoria, const QVariant& division) {
    // These names match the placeholders of sqlStanding and sqlStandingPLUS.
    standing.setParam(QStringLiteral("XcodigoTorneo"), serie);
    standing.setParam(QStringLiteral("Xcategoria"), categoria);
    standing.setParam(QStringLiteral("Xdivision"), division);
}

StandingData::StandingData() {
    QryDivisiones.setSql(sqlDivisiones());
    QryStanding.setSql(sqlStanding());
}

void StandingData::recargarDivisiones(const login::LeagueContext& league, int categoria) {
    QryDivisiones.setConnection(league.connection);
    QryDivisiones.reopen({{QStringLiteral("Xcategoria"), categoria}});
}

int StandingData::divisionActual() const {
    return QryDivisiones.isOpen() && !QryDivisiones.isEmpty() ? QryDivisiones.asInt(QStringLiteral("Codigo"))
                                                              : 0;
}

void StandingData::recargarStanding(const login::LeagueContext& league, const QString& serie, int categoria) {
    QryStanding.setConnection(league.connection);
    // The query is closed before binding so that the new values apply when it opens.
    QryStanding.close();
    // With no division the parameter is null. Divisiones.Codigo = null holds for no row, so the
    // standings come back empty.
    parametrosStanding(QryStanding, serie, categoria, divisionElegida());
    QryStanding.open();
}

QVariant StandingData::divisionElegida() const {
    return QryDivisiones.isOpen() && !QryDivisiones.isEmpty() ? QryDivisiones.value(QStringLiteral("Codigo"))
                                                              : QVariant();
}

db::Query StandingData::consultaDivisiones(int categoria) const {
    db::Query q = QryDivisiones.statement();
    q.setParam(QStringLiteral("Xcategoria"), categoria);
    return q;
}

db::Query StandingData::consultaStanding(const QString& serie, int categoria) const {
    db::Query q = QryStanding.statement();
    parametrosStanding(q, serie, categoria, divisionElegida());
    return q;
}

// The Codigo column is found by name, ignoring case. No rows, or no such column, gives null.
QVariant primeraDivision(const db::Query::Rows& divisiones) {
    if (divisiones.rows.isEmpty())
        return {};
    for (int i = 0; i < divisiones.fields.size(); ++i)
        if (divisiones.fields[i].compare(QStringLiteral("Codigo"), Qt::CaseInsensitive) == 0)
            return divisiones.rows.first().value(i);
    return {};
}

} // namespace competition
