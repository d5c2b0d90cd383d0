#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace competition {

// The results list of a series and category, and the game it points at.
class ResultsData {
public:
    ResultsData();

    db::Query QryResultados{QStringLiteral("QryResultados")};

    void recargar(const login::LeagueContext& league, const QString& serie, int categoria);
    // The same read as a statement with its values, for a job's own connection.
    db::Query consulta(const QString& serie, int categoria) const;

    // The selected game; 0 and an invalid date when the list is empty.
    int numJuego() const;
    QDateTime fecha() const;
    QString nota() const;

private:
    bool hayJuego() const { return QryResultados.isOpen() && !QryResultados.isEmpty(); }
};

// Reopens the heading query of a game (sqlEncabezadoJuego, already on the league connection) on a series
// and game; throws reports::SelectionError when the series has no such game.
void abrirEncabezadoJuego(db::Query& encabezado, const QString& serie, int numJuego);

} // namespace competition
