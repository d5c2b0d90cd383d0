#pragma once

#include "demo/LeagueModel.h"
#include "demo/LeagueWriter.h"
#include "league/LeagueLoader.h"
#include "platform/db/Connection.h"

#include <QString>

namespace demo {

// The demo server from KELMARO_DB_HOST, KELMARO_DB_PORT, KELMARO_DB_USER and KELMARO_DB_PASSWORD (as
// run/services.env sets them). Throws db::DbError when the host is not set.
db::ConnectionSettings serverFromEnvironment();

struct LeagueBuild {
    WriteStats written;       // simulation and table files
    league::LoadStats loaded; // schema and rows into the database
    double loadSeconds = 0;   // drop, create, schema and rows
};

// Generates a league into a work folder of table files and loads it into a database of the given name on
// the server, dropping a database of that name first: in bulk through the mariadb client when it is
// installed, else with the league loader's INSERTs. Throws db::DbError.
class LeagueDatabase {
public:
    LeagueDatabase(db::ConnectionSettings server, QString schemaFile)
        : server_(std::move(server)), schemaFile_(std::move(schemaFile)) {}

    LeagueBuild build(const LeagueModel& model, const QString& database, const QString& workFolder) const;
    // Loads table files written before (by LeagueWriter) into a fresh database.
    league::LoadStats load(const QString& database, const QString& folder) const;

private:
    db::ConnectionSettings server_;
    QString schemaFile_;
};

} // namespace demo
