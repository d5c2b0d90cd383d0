#pragma once

// The table of reports: one entry per report, by name, with the selection it cannot run without and the
// function that makes its pages. The main window's buttons and `kelmaro-cli report NAME` both run reports
// through it, so both print the same pages for the same league and selection.

#include "league/Lookup.h"
#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/report/Document.h"

#include <QFlags>
#include <QStringList>
#include <functional>
#include <vector>

namespace reports {

// Parts of a selection a report may require. Period: a series or, by year, a year.
enum class Need : unsigned {
    Category = 1 << 0,
    Series = 1 << 1,
    Period = 1 << 2,
    Year = 1 << 3,
    Division = 1 << 4,
    Game = 1 << 5,
    Date = 1 << 6,
};
Q_DECLARE_FLAGS(Needs, Need)
Q_DECLARE_OPERATORS_FOR_FLAGS(Needs)

// One need as the window and kelmaro-cli name it: the options that give it on the command line (any one
// will do), and the message the user sees when the selection lacks it.
struct NeedInfo {
    Need need;
    QStringList cliOptions; // without the dashes
    QString mensaje;
    QString mensajeAno; // the message when the selection goes by year, when it differs
};
// Every need, in the order they are checked and listed.
const std::vector<NeedInfo>& needTable();
// The command line options of a set of needs, in the table's order: "--category --series|--year".
QString cliOptions(Needs needs);

using ReportRun = std::function<report::Document(const login::LeagueContext&, const league::Seleccion&)>;

struct ReportEntry {
    QString name;
    Needs needs;
    ReportRun run;
};

// A selection a report cannot run on; its text is the message the user sees.
using SelectionError = league::SelectionError;

void registerReport(const QString& name, Needs needs, ReportRun run);
const ReportEntry* findReport(const QString& name);
QStringList reportNames();

// The message for the first need that the selection lacks; empty when none is missing.
QString missingSelection(Needs needs, const league::Seleccion& s);

// Runs a registered report; throws SelectionError when the selection lacks a required part.
report::Document runReport(const QString& name, const login::LeagueContext& league,
                           const league::Seleccion& s);

} // namespace reports
