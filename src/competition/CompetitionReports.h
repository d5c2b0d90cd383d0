#pragma once

namespace competition {

// Adds the standings and game reports to the table of reports: standing-points, boxscore, scoresheet.
void registerReports();

} // namespace competition
