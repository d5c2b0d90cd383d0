#pragma once

namespace schedule {

// Adds the calendar report to the table of reports.
void registerReports();

} // namespace schedule
