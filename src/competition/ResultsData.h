#pragma once

#include "platform/db/Query.h"

#include <QDateTime>

class TDMtablas;

namespace competition {

// The results list of a series and category, and the game it points at.
class ResultsData {
public:
    explicit ResultsData(TDMtablas& dm);

    db::Query QryResultados{QStringLiteral("QryResultados")};

    void recargar(const QString& serie, int categoria);

    // The selected game; 0 and an invalid date when the list is empty.
    int numJuego() const;
    QDateTime fecha() const;
    QString nota() const;

private:
    bool hayJuego() const { return QryResultados.isOpen() && !QryResultados.isEmpty(); }
    TDMtablas& dm_;
};

// Closes the heading query of a game (sqlEncabezadoJuego, already on the league connection), sets the
// series and game, and opens it.
void abrirEncabezadoJuego(db::Query& encabezado, const QString& serie, int numJuego);

} // namespace competition
