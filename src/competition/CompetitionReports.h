#pragma once

namespace competition {

// Adds the standings, game and players' reports to the table of reports: standing-points,
// standing-normal, standing-expanded, boxscore, scoresheet, mvp-day, mvp-months.
void registerReports();

} // namespace competition
