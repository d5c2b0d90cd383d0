#include "competition/StandingData.h"

#include "competition/StandingQueries.h"
#include "login/DataModulo.h"

namespace competition {

void parametrosStanding(db::Query& standing, const QString& serie, int categoria, const QVariant& division) {
    standing.setParam(QStringLiteral("XcodigoTorneo"), serie);
    standing.setParam(QStringLiteral("Xcategoria"), categoria);
    standing.setParam(QStringLiteral("Xdivision"), division);
}

StandingData::StandingData(TDMtablas& dm) : dm_(dm) {
    QryDivisiones.setSql(sqlDivisiones());
    QryStanding.setSql(sqlStanding());
}

void StandingData::recargarDivisiones(int categoria) {
    dm_.onLeague(QryDivisiones);
    QryDivisiones.close();
    QryDivisiones.setParam(QStringLiteral("Xcategoria"), categoria);
    QryDivisiones.open();
}

int StandingData::divisionActual() const {
    return QryDivisiones.asInt(QStringLiteral("Codigo"));
}

void StandingData::recargarStanding(const QString& serie, int categoria) {
    const QVariant division = QryDivisiones.isOpen() && !QryDivisiones.isEmpty()
                                  ? QryDivisiones.value(QStringLiteral("Codigo"))
                                  : QVariant();
    dm_.onLeague(QryStanding);
    QryStanding.close();
    parametrosStanding(QryStanding, serie, categoria, division);
    QryStanding.open();
}

} // namespace competition
