#pragma once

#include <QStringList>

namespace competition {

// The standings of one division of a category in a series: wins, losses, ties, percentage, points.
QStringList sqlStanding(); // :XcodigoTorneo, :Xcategoria, :Xdivision
// The same rows unordered, to be read inside another query.
QStringList sqlStandingFilas();
// The standings of a division (Division, CodigoEquipo, Equipo, NombreCorto, JG, JP, Porc) in the order of
// sqlStanding, with the runs each team scored (CA) and allowed (CP) over every game of the series.
QStringList sqlStandingPLUS(); // :XcodigoTorneo, :Xcategoria, :Xdivision
// The wins of each team of a division over each other team in a series, every game counted, by team
// code: CodigoGanador, CodigoPerdedor, Ganados.
QStringList sqlGanadosAotros(); // :XcodigoTorneo, :Xcategoria, :Xdivision
// The divisions of a category.
QStringList sqlDivisiones(); // :Xcategoria

} // namespace competition
