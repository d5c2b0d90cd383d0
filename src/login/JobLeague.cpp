/*
 * Gives jobs the league's connection settings (defaults when the league has no connection) and a
 * copy of the league bound to a job's own connection.
 */
#include "login/JobLeague.h"

namespace login {

db::ConnectionSettings conexionDeTrabajo(const LeagueContext& league) {
    return league.connection ? league.connection->settings() : db::ConnectionSettings{};
}

LeagueContext enConexion(const LeagueContext& league, db::Connection& connection) {
    LeagueContext own = league;
    own.connection = &connection;
    return own;
}

} // namespace login
