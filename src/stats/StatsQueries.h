#pragma once

#include "league/Seleccion.h"

#include <QString>
#include <QStringList>

namespace stats {

using league::Vista;

QStringList sqlBateo(Vista vista);  // :Xyear or :Xserie, :Xcategoria
QStringList sqlPicheo(Vista vista); // :xInnings, :Xyear or :XSerie, :Xcategoria

// The batting line's columns, from the year to SLG (one line each); the team report selects them too.
QStringList sqlColumnasBateo();

} // namespace stats
