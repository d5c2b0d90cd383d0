#pragma once

#include "league/Seleccion.h"

#include <QString>
#include <QStringList>

namespace stats {

using league::Vista;

// The view selector's text: exactly "Año" totals by year; anything else by series.
Vista vistaDesdeTexto(const QString& text);

QStringList sqlYears();
QStringList sqlSeries();            // :Xyear
QStringList sqlBateo(Vista vista);  // :Xyear or :Xserie, :Xcategoria
QStringList sqlPicheo(Vista vista); // :xInnings, :Xyear or :XSerie, :Xcategoria

// The batting line's columns, from the year to SLG (one line each); the team report selects them too.
QStringList sqlColumnasBateo();

} // namespace stats
