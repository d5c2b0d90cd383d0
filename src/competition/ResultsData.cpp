/*
 * Holds the results list of a series and category, and answers questions about the game under its
 * cursor. recargar must run before the accessors report a game; until then, and whenever the list
 * is empty, they return 0, an invalid date and an empty note. consulta gives the same read with
 * its parameters set, as a separate statement. abrirEncabezadoJuego is a separate helper that
 * loads one game's heading.
 */
#include "competition/ResultsData.h"

#include "competition/ResultsQueries.h"
#include "reports/ReportTable.h"

namespace competition {

ResultsData::ResultsData() {
    QryResultados.setSql(sqlResultados());
}

void ResultsData::recargar(const login::LeagueContext& league, const QString& serie, int categoria) {
    // The connection is set again on every reload, so after a league change the list reads from
    // the new league's database.
    QryResultados.setConnection(league.connection);
    QryResultados.reopen(
        {{QStringLiteral("XcodigoSerie"), serie}, {QStringLiteral("Xcategoria"), categoria}});
}

db::Query ResultsData::consulta(const QString& serie, int categoria) const {
    db::Query q = QryResultados.statement();
    q.setParam(QStringLiteral("XcodigoSerie"), serie);
    q.setParam(QStringLiteral("Xcategoria"), categoria);
    return q;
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
    encabezado.reopen({{QStringLiteral("Xnum_Juego"), numJuego}, {QStringLiteral("CodigoSerie"), serie}});
    // An empty heading means the series has no such game number, and that is turned into a
    // user-facing selection error.
    if (encabezado.isEmpty())
        throw reports::SelectionError(
            QStringLiteral("El juego %1 no existe en la serie %2.").arg(numJuego).arg(serie));
}

} // namespace competition
