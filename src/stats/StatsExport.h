#pragma once

#include "league/Seleccion.h"
#include "login/LeagueContext.h"

#include <QList>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;

namespace stats {

using league::Vista;

// A statistics grid as it shows: its headings and, row by row, the texts of its cells as people read them
// (the PDF) and as stored (the spreadsheets, which compute with them: innings as decimals).
struct TablaGrid {
    QStringList titulos;
    QVector<QStringList> filas;
    QVector<QStringList> valores;
};

// The rows of a grid model for the given columns, in that order. Given the grid's filter model, these
// are the rows its column filter keeps.
TablaGrid tablaDe(const QAbstractItemModel& model, const QList<int>& columnas);

// What an export of the statistics page writes: both grids and what their file names are made of.
struct Exportacion {
    Vista vista = Vista::Serie; // the view selector: "Año" or "Serie"
    QString year;               // the current year of the years list, also when the view is by series
    QString nombreLiga;
    QString contactLine; // the PDF footer's second line
    QString maker;       // the PDF's creator
    TablaGrid bateo;
    TablaGrid picheo;
};

// An export of the league and the selection with no rows yet: its names and the PDF's footer and creator.
Exportacion exportacionVacia(const login::LeagueContext& league, const league::Seleccion& s);
// The export of a selection without the page: both grids computed as "Ver Estadisticas" shows them.
Exportacion exportacionDe(const login::LeagueContext& league, const league::Seleccion& s);

enum class Hoja { Bateo, Picheo };

// "Numeritos BATEO Serie 2022 (Liga del Norte).PDF". The league name goes in as reports::safeFileName
// leaves it, so the name never points into another folder.
QString nombrePdf(Hoja hoja, Vista vista, const QString& year, const QString& nombreLiga);
// "Estadisticas Bateo.XLS", "Estadisticas Picheo.XLS".
QString nombreExcel(Hoja hoja);

enum class Formato { Pdf, Xls, Xlsx };

// One file of an export: which grid, where, in which form.
struct Archivo {
    Hoja hoja = Hoja::Bateo;
    QString path;
    Formato formato = Formato::Pdf;
};

// Writes the files in order and returns their paths. Each appears only when complete; work that is
// cancelled (jobs::current()) stops between rows and leaves no file of the one being written. Throws
// exporting::ExportError when a file cannot be written (the files written before it stay).
QStringList escribir(const Exportacion& e, const QList<Archivo>& archivos);

// After "Exportar a Excel": "Registros Exportados con Exito a Excel." when both were written, followed by
// the one file's path when only one was; empty when none was.
QString mensajeExcel(const QStringList& escritos);

// Both grids into `folder` (made when missing) under the names the dialogs offer (".xlsx" in place of
// ".XLS" for Xlsx), replacing files of those names. Returns the two paths.
QStringList escribirEnCarpeta(const Exportacion& e, Formato formato, const QString& folder);

} // namespace stats
