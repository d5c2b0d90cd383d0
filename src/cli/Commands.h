#pragma once

// Registration of the commands that live in their own files; called once by cli::run.
namespace cli {

void registerStatsCommand();     // stats batting|pitching
void registerReportCommand();    // report NAME, any report of the table of reports
void registerPlayerCommand();    // player CODE, a player's record and day-by-day lines
void registerScheduleCommands(); // calendar, series next|new

} // namespace cli
