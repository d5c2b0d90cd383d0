#pragma once

#include "login/DataModulo.h"
#include "login/LeagueChoice.h"
#include "login/LeagueContext.h"
#include "login/LoginCheck.h"

namespace login {

// A user's work: logging in, the user's leagues and the connection to one of them, by the rules of the
// login and league dialogs. It is the only door: the dialogs, kelmaro-cli and the tests all go through it,
// and the features take the league context it yields.
class Session {
public:
    explicit Session(TDMtablas& dm);

    TDMtablas& dm() const { return dm_; }
    // The user's leagues as listed last (the league dialog's grid shows it).
    LeagueChoice& leagues() { return leagues_; }

    // Logs in with the texts as typed: the outcome and its message; database errors are thrown. A blocked
    // user's central connection is closed.
    Ingreso entrar(const QString& userCode, const QString& password);
    // Lists the logged-in user's leagues. The number listed (none: the caller says MsgSinLigas).
    int listar();
    // Connects the listed league with this code: its context, built from the values read now. Null when
    // the user has no such league (the caller says MsgSinLigas); a failed connection disconnects and
    // throws ConexionFallida (the caller says MsgErrorConectar, then the error).
    LeagueRef conectar(const QString& codigoLiga);
    // listar() then conectar(): null when the user has no such league, errors thrown.
    LeagueRef listarYConectar(const QString& codigoLiga);

    // "Usuario: " and the logged-in user's name, as the main window's header shows it.
    QString usuario() const;

    // The league connected last; throws when none is.
    LeagueRef context() const;
    // Connects again a league connected before (a change of league given up) and reopens its record.
    void restaurar(const LeagueRef& liga);

private:
    TDMtablas& dm_;
    LeagueChoice leagues_;
    LeagueRef actual_;
};

} // namespace login
