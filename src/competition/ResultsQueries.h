#pragma once

#include <QStringList>

namespace competition {

// The games of a series whose winner is of a category, newest first.
QStringList sqlResultados(); // :XcodigoSerie, :Xcategoria

// The player lines of one game: batting and pitching of the visitor, then of the home club, with the
// series averages up to that game.
QStringList sqlBoxscores(); // :Xnum_Juego, :Xfecha, :CodigoSerie, :xINNINGS

// The heading of one game: title, the two clubs and their runs.
QStringList sqlEncabezadoJuego(); // :CodigoSerie, :Xnum_Juego

// Runs per inning of one game from its plays.
QStringList sqlPizarra(); // :Xnum_Juego, :Xcod_Vis, :Xcod_Hom

// The scorer's sheet of one game with the game's data, the pitchers of record and the out numbers.
QStringList sqlHojaAnotacion(); // :Xnum_Juego

} // namespace competition
