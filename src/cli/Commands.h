#pragma once

#include "cli/Cli.h"

namespace report {
struct Document;
}
#include "league/Seleccion.h"

#include <optional>

// Registration of the commands that live in their own files; called once by cli::run.
namespace cli {

void registerStatsCommand();  // stats batting|pitching
void registerReportCommand(); // report NAME, any report of the table of reports
// report --list: one line per report, its name, a tab and the options of its needs. Needs no login.
int listReports(QTextStream& out);
void registerPlayerCommand();         // player CODE, a player's record and day-by-day lines
void registerScheduleCommands();      // calendar, series next|new
void registerGamesPerLeagueCommand(); // games-per-league, without a league
void registerPublishCommand();        // publish team-logo|league-logo|site
// publish site --category N --series S [--out DIR]
int publishSiteCommand(Context& c);
void registerExportCommands(); // export-stats, backup

// Writes the pages as PDF or as text (see report::documentText); false after saying why on the error
// stream.
bool writePages(Context& c, const report::Document& pages, const QString& path, bool asText);

// The statistics selection of --category N with either --series S or --year Y; nothing when the options
// are not so. Throws league::SelectionError when the league has no such category, series or year.
std::optional<league::Seleccion> statsSelection(const Context& c);

} // namespace cli
