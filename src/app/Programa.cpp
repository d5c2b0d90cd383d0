/*
 * Builds the program's forms in declaration order, registers the reports, makes the league
 * dialog's games report open the date dialog, and hands the forms to the main window.
 */
#include "app/Programa.h"

#include "catalog/Catalog.h"

Programa::Programa(const config::Settings& settings)
    : dataModule(settings), session(dataModule), passwordEntrada(session, &principal),
      ligas(session, &principal), pideFechas(session, &ligas) {
    catalog::registerReports();
    ligas.setReporteJuegos([this] { pideFechas.run(); });
    principal.setForms(&session, &passwordEntrada, &ligas);
}
