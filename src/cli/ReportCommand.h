#pragma once

// kelmaro-cli report NAME [selection] --out FILE [--format pdf|text]
// Reports plug in by name: each subsystem registers a function that runs its report form (the same
// code the main window runs, with no preview) and returns the pages. A subsystem keeps its
// registrations in one file of this folder (a register...Reports() declared in Commands.h and called
// from the built-ins of Cli.cpp), one registerReport call per report:
//
//   registerReport("standing-points", [](Session& s, const ReportSelection& sel) {
//       TFRepSTANDING form(s.dm());
//       form.frame.copyLeague(leagueOf(s));
//       return form.run(...from sel...);
//   }, {"category", "series", "division"});

#include "login/LeagueChoice.h"
#include "platform/report/Document.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

namespace cli {

class Session;

// The selection options of `report`, checked and parsed; an option not given stays empty.
struct ReportSelection {
    std::optional<int> category; // --category N, the category code
    QString series;              // --series S, as 2022-01
    QString year;                // --year Y, four digits; series and year exclude each other
    std::optional<int> division; // --division N
    std::optional<int> game;     // --game N
    QDate date;                  // --date YYYY-MM-DD
    QString team;                // --team CODE; empty: all teams
    QString order;               // --order numbers|surnames
    std::optional<int> top;      // --top N
};

using ReportMaker = std::function<report::Document(Session&, const ReportSelection&)>;

// Makes `report NAME` available. `required` names the selection options (without "--") the report
// cannot run without; their absence is a usage error before the report runs.
void registerReport(const QString& name, ReportMaker make, const QStringList& required = {});

// The league values a report form copies in, as the main window passes them.
login::Encabezado leagueOf(Session& session);

} // namespace cli
