#pragma once

#include "login/DataModulo.h"
#include "login/LeagueChoice.h"
#include "login/LeagueContext.h"

namespace login {

// A user's work: logging in, the user's leagues and the connection to one of them, by the rules of the
// login and league dialogs. The main window, kelmaro-cli and the tests all go through it; the features take
// the league context it yields.
class Session {
public:
    explicit Session(TDMtablas& dm);

    TDMtablas& dm() const { return dm_; }
    LeagueChoice& leagues() { return leagues_; }

    // Each returns false after the system's message has been shown (through the UI interface).
    bool logIn(const QString& userCode, const QString& password);
    bool listLeagues();
    // Lists the leagues and connects the one with this code (kelmaro-cli, tests).
    bool connectLeague(const QString& codigoLiga);

    // "Usuario: " and the logged-in user's name, as the main window's header shows it.
    QString usuario() const;

    // The league connected last; throws when none is.
    LeagueRef context() const;

    // What it takes to go back to the league open now, should a change of league be given up.
    struct Conexion {
        db::ConnectionSettings settings;
        QString codigoLiga;
    };
    Conexion conexionActual() const;
    // Reconnects a league kept with conexionActual() and reopens its central record.
    void restaurar(const Conexion& conexion);

private:
    TDMtablas& dm_;
    LeagueChoice leagues_;
};

} // namespace login
