#pragma once

#include "cli/Cli.h"
#include "league/Seleccion.h"

#include <optional>

// Registration of the commands that live in their own files; called once by cli::run.
namespace cli {

void registerStatsCommand();   // stats batting|pitching
void registerReportCommand();  // report NAME, any report of the table of reports
void registerExportCommands(); // export-stats, backup

// The statistics selection of --category N with either --series S or --year Y; nothing when the options
// are not so. Throws reports::SelectionError when the league has no such category, series or year.
std::optional<league::Seleccion> statsSelection(const Context& c);

} // namespace cli
