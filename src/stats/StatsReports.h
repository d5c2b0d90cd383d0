#pragma once

namespace stats {

// Adds the statistics reports to the table of reports: "leaders" (category, period, top).
void registerReports();

} // namespace stats
