#include "competition/ResultsData.h"

#include "competition/ResultsQueries.h"
#include "login/DataModulo.h"

namespace competition {

ResultsData::ResultsData(TDMtablas& dm) : dm_(dm) {
    QryResultados.setSql(sqlResultados());
}

void ResultsData::recargar(const QString& serie, int categoria) {
    dm_.onLeague(QryResultados);
    QryResultados.close();
    QryResultados.setParam(QStringLiteral("XcodigoSerie"), serie);
    QryResultados.setParam(QStringLiteral("Xcategoria"), categoria);
    QryResultados.open();
}

int ResultsData::numJuego() const {
    return QryResultados.isOpen() && !QryResultados.isEmpty()
               ? QryResultados.asInt(QStringLiteral("NumJuego"))
               : 0;
}

QDateTime ResultsData::fecha() const {
    return QryResultados.isOpen() && !QryResultados.isEmpty()
               ? QryResultados.value(QStringLiteral("Fecha")).toDateTime()
               : QDateTime();
}

QString ResultsData::nota() const {
    return QryResultados.isOpen() && !QryResultados.isEmpty() ? QryResultados.text(QStringLiteral("Nota"))
                                                              : QString();
}

} // namespace competition
