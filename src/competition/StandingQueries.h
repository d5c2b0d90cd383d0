#pragma once

#include <QStringList>

namespace competition {

// The standings of one division of a category in a series: wins, losses, ties, percentage, points.
QStringList sqlStanding(); // :XcodigoTorneo, :Xcategoria, :Xdivision
// The divisions of a category.
QStringList sqlDivisiones(); // :Xcategoria

} // namespace competition
