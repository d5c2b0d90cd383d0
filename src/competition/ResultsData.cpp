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
    return hayJuego() ? QryResultados.asInt(QStringLiteral("NumJuego")) : 0;
}

QDateTime ResultsData::fecha() const {
    return hayJuego() ? QryResultados.value(QStringLiteral("Fecha")).toDateTime() : QDateTime();
}

QString ResultsData::nota() const {
    return hayJuego() ? QryResultados.text(QStringLiteral("Nota")) : QString();
}

void abrirEncabezadoJuego(db::Query& encabezado, const QString& serie, int numJuego) {
    encabezado.close();
    encabezado.setParam(QStringLiteral("Xnum_Juego"), numJuego);
    encabezado.setParam(QStringLiteral("CodigoSerie"), serie);
    encabezado.open();
}

} // namespace competition
