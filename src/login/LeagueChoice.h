#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

class TDMtablas;

namespace login {

extern const char* const MsgSinLigas;
extern const char* const MsgErrorConectar;

// A league's connection that failed, with the server's text: the caller says MsgErrorConectar before it.
class ConexionFallida : public db::DbError {
public:
    using db::DbError::DbError;
};

// The user's leagues and the connection to one of them, behind the Session.
class LeagueChoice {
public:
    explicit LeagueChoice(TDMtablas& dm);

    db::Query QryLigas{QStringLiteral("QryLigas")};

    // Reopens the list for the current user. Returns the number of leagues (none: the caller says
    // MsgSinLigas).
    int listar();
    // Connects LIGA_CONNETION to the current row's league and reopens QryDatosLiga on it.
    // On failure: disconnects and throws ConexionFallida.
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
