#pragma once

#include "league/LeagueLoader.h"
#include "platform/db/Connection.h"

#include <QString>

namespace demo {

// Loads a folder of `<Table>.csv.gz` files (as LeagueWriter writes them) with LOAD DATA LOCAL INFILE
// through the mariadb command-line client, two tables at a time: several times faster than bound INSERTs
// for leagues of millions of rows. Throws db::DbError with the client's message.
class BulkLoader {
public:
    // False when the client is not installed (use league::LeagueLoader then).
    static bool available();

    explicit BulkLoader(db::ConnectionSettings settings) : settings_(std::move(settings)) {}
    league::LoadStats loadFolder(const QString& folder) const;

private:
    league::TableLoad loadTable(const QString& table, const QString& path) const;

    db::ConnectionSettings settings_; // database included
};

} // namespace demo
