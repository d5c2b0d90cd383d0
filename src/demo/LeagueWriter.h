#pragma once

#include "demo/LeagueModel.h"

#include <QString>

namespace demo {

struct WriteStats {
    int games = 0;           // played games with lines (forfeits have none)
    qint64 battingLines = 0; // rows of BattersHISTORIAL
    qint64 rows = 0;         // rows of all tables
    double seconds = 0;
};

// Simulates every played game of a league model and writes all league tables as `<Table>.csv.gz` into a
// folder, in the form LeagueLoader::loadFolder reads.
class LeagueWriter {
public:
    explicit LeagueWriter(const LeagueModel& model) : model_(model) {}
    WriteStats write(const QString& folder) const;

private:
    const LeagueModel& model_;
};

} // namespace demo
