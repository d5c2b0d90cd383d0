#pragma once

#include <QString>
#include <QStringList>

namespace stats {

// How the statistics are totalled: by year (every series of the year) or by one series.
enum class Vista { Ano, Serie };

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

} // namespace stats
