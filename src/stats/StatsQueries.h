#pragma once

#include "league/Seleccion.h"

#include <QString>
#include <QStringList>

namespace stats {

using league::Vista;

// The view selector's text: exactly "Año" totals by year; anything else by series.
Vista vistaDesdeTexto(const QString& text);

// The category number from a category box text ("01 Juvenil" -> 1). Throws std::runtime_error when the
// first two characters are not a number.
int categoriaNumero(const QString& comboText);

// The category box text of a category row: two-digit code, a space, the description.
QString textoCategoria(const QString& codigo, const QString& descripcion);

QStringList sqlCategoriasLiga();
QStringList sqlYears();
QStringList sqlSeries();            // :Xyear
QStringList sqlBateo(Vista vista);  // :Xyear or :Xserie, :Xcategoria
QStringList sqlPicheo(Vista vista); // :xInnings, :Xyear or :XSerie, :Xcategoria

// The batting line's columns, from the year to SLG (one line each); the team report selects them too.
QStringList sqlColumnasBateo();

} // namespace stats
