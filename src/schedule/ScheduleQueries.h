#pragma once

#include <QStringList>

namespace schedule {

// The calendar sheet's games of a series and category, by date and time; games whose teams or category
// have no row are not listed.
QStringList sqlCalendario(); // :Xcategoria, :Xserie

// The calendar report's games: the page's columns plus the Spanish day heading, the logos' file names,
// the status and the series type line. Games whose series or series type has no row are not printed; a
// series kept as one row per category prints each game once.
QStringList sqlRepCalendario(); // :Xcategoria, :Xserie

// The games of a series in every category, as the maintenance dialog shows them (by date).
QStringList sqlCalendarioSerie(); // :Xserie

// The teams of a category (the team lists of the maintenance dialog).

QStringList sqlTiposSeries();

// The database's current year and the highest series number used in it, in any category.
QStringList sqlUltimaSerie();
QStringList sqlSerieExiste();  // :Xcodigo
QStringList sqlInsertaSerie(); // :Xcodigo, :Xdescripcion, :Xcategoria, :Xtipo, :Xdedicada

QStringList sqlInsertaJuego();   // every column of Calendario but ID
QStringList sqlActualizaJuego(); // the same columns, :XID

} // namespace schedule
