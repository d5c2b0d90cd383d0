#pragma once

#include <QStringList>

namespace competition {

// The batters and pitchers of one day in a category with a positive score, best first within each
// kind (batters first), equal scores by name and code. Players are told apart by code.
QStringList sqlMVP(); // :Xfecha (a date), :Xcategoria

// For every month of a year, the batters ("BATEADOR") and pitchers ("LANZADOR") of the whole league
// database with a positive score, best first within each kind and month (batters' months first), equal
// scores by name and code. Players are told apart by code.
QStringList sqlMVPmesXmes(); // :Xdesde, :Xhasta (the year's first day and the next year's)

} // namespace competition
