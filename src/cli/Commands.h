#pragma once

// Registration of the commands that live in their own files; called once by cli::run.
namespace cli {

void registerStatsCommand();   // stats batting|pitching
void registerReportCommand();  // report NAME, any report of the table of reports
void registerExportCommands(); // export-stats, backup

} // namespace cli
