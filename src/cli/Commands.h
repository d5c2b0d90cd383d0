#pragma once

// Registration of the commands that live in their own files; called once by cli::run.
namespace cli {

void registerStatsCommand();       // stats batting|pitching
void registerReportCommand();      // report NAME, with the reports registered in ReportCommand.h
void registerCompetitionReports(); // standings and game reports for `report`

} // namespace cli
