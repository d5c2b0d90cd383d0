#include "app/Programa.h"

#include "catalog/Catalog.h"

Programa::Programa(const config::Settings& settings)
    : dataModule(settings), session(dataModule), passwordEntrada(session, &principal),
      ligas(session, &principal), pideFechas(session, &ligas) {
    FrmPrincipal = &principal;
    DMtablas = &dataModule;
    FrPassWordEntrada = &passwordEntrada;
    FrLigas_CONECTAR = &ligas;
    FrPideFechas = &pideFechas;
    catalog::registerReports();
    ligas.setReporteJuegos([this] { pideFechas.run(); });
    principal.setForms(&session, &passwordEntrada, &ligas);
}

Programa::~Programa() {
    FrmPrincipal = nullptr;
    DMtablas = nullptr;
    FrPassWordEntrada = nullptr;
    FrLigas_CONECTAR = nullptr;
    FrPideFechas = nullptr;
}
