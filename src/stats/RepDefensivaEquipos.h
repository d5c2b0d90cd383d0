#pragma once

#include "stats/TeamReports.h"

// "Defensiva por Equipos": the fielding lines of a category, team by team (each from a new page) and
// position by position, with the catchers' figures on the catchers' lines, the runners picked off on the
// pitchers' lines, and a legend of the abbreviations at the foot of every page.
class TFRepDefensivaEQUIPOS {
public:
    // Opens the lines, lays them out and closes them (no lines give no pages).
    static report::Document run(const login::LeagueContext& league, const stats::TeamReportInput& input);
};

namespace stats {
// The legend of the abbreviations, in the order it prints: abbreviation and meaning.
const QList<QPair<QString, QString>>& leyendaDefensiva();
} // namespace stats
