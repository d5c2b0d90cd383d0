#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Connection.h"

namespace login {

// What a job (a report, a backup, a page's query) needs to open a connection of its own to the league:
// the one place that knows where those settings live.
db::ConnectionSettings conexionDeTrabajo(const LeagueContext& league);

// The league as a job sees it: the same values, on the job's own connection.
LeagueContext enConexion(const LeagueContext& league, db::Connection& connection);

} // namespace login
