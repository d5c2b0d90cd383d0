#pragma once

namespace reports {

// Adds "roster" and "structure" to the table of reports.
void registerStructureReports();

} // namespace reports
