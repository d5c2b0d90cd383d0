#pragma once

#include "league/Seleccion.h"

#include <QStringList>

namespace stats {

// Batting and then pitching lines of the players of a range of teams, the pitching values under the
// batting columns' names: :XcodigoTorneo (a series, or by year a year), :Xcod_Equipo01, :Xcod_Equipo02,
// :Xcategoria, :xInnings.
QStringList sqlOfensivaEquipos(league::Vista vista);

// Fielding lines by team, position and player: :XcodigoTorneo (a series, or by year a year),
// :Xcod_Equipo01, :Xcod_Equipo02, :Xcod_Categoria.
QStringList sqlDefensivaEquipos(league::Vista vista);

} // namespace stats
