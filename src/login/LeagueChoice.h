#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

class TDMtablas;

namespace login {

extern const char* const MsgSinLigas;
extern const char* const MsgErrorConectar;

// The user's leagues and the connection to one of them, behind the Session.
class LeagueChoice {
public:
    explicit LeagueChoice(TDMtablas& dm);

    db::Query QryLigas{QStringLiteral("QryLigas")};

    // Reopens the list for the current user; with no league, says so. Returns the number of leagues.
    int listar();
    // Connects LIGA_CONNETION to the current row's league and reopens QryDatosLiga on it.
    // On failure: disconnects, shows the connection message, and rethrows for the default error handler.
    void conectar();
    // The connection parameters of the current row's league: its server, user and database on `base`'s
    // time-outs.
    db::ConnectionSettings conexionDeLaFila(const db::ConnectionSettings& base) const;
    // Positions the list on the league with this code; false when the user has no such league.
    bool selectLeague(const QString& codigoLiga);

private:
    TDMtablas& dm_;
};

} // namespace login
