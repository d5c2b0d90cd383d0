#pragma once

#include "stats/TeamReports.h"

// "Ofensiva por Equipos": team by team, the batting lines and then the pitching lines of the players of a
// category, each team and each type from a new page, with the number of lines of the team at its end.
// Layout 1, by series: "Powered By" and the product mark at the right of the header.
class TFRepEstadisticasEQUIPOS {
public:
    // Opens the lines, lays them out and closes them (no lines give no pages).
    static report::Document run(const login::LeagueContext& league, const stats::TeamReportInput& input);
};

// Layout 2, by year: the team's logo at the right of the header; a team's heading keeps with its lines.
class TFRepEstadisticasEQUIPOS02 {
public:
    static report::Document run(const login::LeagueContext& league, const stats::TeamReportInput& input);
};
