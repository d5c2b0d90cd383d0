#pragma once

#include "stats/StatsExport.h"

namespace stats {

// The dialogs of "Exportar a PDF": for batting and then pitching, a save dialog offering the grid's name,
// which also heads every page. The files the user confirmed, in that order.
QList<Archivo> archivosPdf(const Exportacion& e);
// The dialogs of "Exportar a Excel": the same with the spreadsheet names; .xls, or .xlsx when the user
// picks that type; an existing file is replaced only when the user says so.
QList<Archivo> archivosExcel(const Exportacion& e);

// "Exportar a PDF" and "Exportar a Excel" at once on this thread: the dialogs, the files, the message.
void exportarPdf(const Exportacion& e);
void exportarExcel(const Exportacion& e);

} // namespace stats
