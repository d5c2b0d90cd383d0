#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

#include <QDate>

namespace league {

// The queries of the "Estructura" page: the teams of one category and the active
// players of one team with their ages. Each load binds its query to the league it is given.
class EstructuraData {
public:
    db::Query QryEquiposLiga{QStringLiteral("QryEquiposLiga")};
    db::Query QryJugadoresEquipo{QStringLiteral("QryJugadoresEquipo")};

    EstructuraData();

    QDate hoy; // the day ages are taken on; invalid: the current date

    // The teams of a category, by name; the first one is current.
    void cargarEquipos(const login::LeagueContext& league, int categoria);
    // The active players of a team, by surnames then given names, with ANOS.
    void cargarJugadores(const login::LeagueContext& league, const QString& codigoEquipo);
    // Empties the teams and players grids.
    void vaciarEquipos();
    // A new league: nothing of the old one is kept.
    void cerrar();

    // The current team's code; empty when there is none.
    QString equipoActual() const;
    // The code of a row of the players grid; empty when out of range.
    QString codigoJugador(int row) const;
};

QStringList sqlEquiposLiga();     // :Xcategoria
QStringList sqlJugadoresEquipo(); // :Xcod_Equipo

// Columns of the teams grid and of the players grid.
QVector<db::GridColumn> columnasEquipos();
QVector<db::GridColumn> columnasJugadoresEquipo();

} // namespace league
