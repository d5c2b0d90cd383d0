#include "competition/StandingData.h"

#include "competition/StandingQueries.h"

namespace competition {

void parametrosStanding(db::Query& standing, const QString& serie, int categoria, const QVariant& division) {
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
    const QVariant division = QryDivisiones.isOpen() && !QryDivisiones.isEmpty()
                                  ? QryDivisiones.value(QStringLiteral("Codigo"))
                                  : QVariant();
    QryStanding.setConnection(league.connection);
    QryStanding.close();
    parametrosStanding(QryStanding, serie, categoria, division);
    QryStanding.open();
}

} // namespace competition
