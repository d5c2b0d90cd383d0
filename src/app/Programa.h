#pragma once

#include "app/Principal.h"
#include "login/DataModulo.h"
#include "login/Ligas_CONECTAR.h"
#include "login/PassWordEntrada.h"
#include "login/PideFechas.h"
#include "login/Session.h"
#include "platform/config/Settings.h"

// The program's forms, each created once in the program's order and wired to one another: the main
// window first, then the data module, the login, the league dialog and its report's date dialog. The
// program's start and the tests build it alike.
struct Programa {
    explicit Programa(const config::Settings& settings);
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    TFrmPrincipal principal;
    TDMtablas dataModule;
    login::Session session;
    TFrPassWordEntrada passwordEntrada;
    TFrLigas_CONECTAR ligas;
    TFrPideFechas pideFechas;
};
