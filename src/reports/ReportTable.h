#pragma once

// The table of reports: one entry per report, by name, with the selection it cannot run without and the
// function that makes its pages. The main window's buttons and `kelmaro-cli report NAME` both run reports
// through it, so both print the same pages for the same league and selection.

#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/report/Document.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

namespace reports {

// Parts of a selection a report may require: "category", "series", "period" (a series or, by year, a
// year), "year", "division", "game", "date".
using ReportRun = std::function<report::Document(const login::LeagueContext&, const league::Seleccion&)>;

struct ReportEntry {
    QString name;
    QStringList required;
    ReportRun run;
};

// A selection a report cannot run on; its text is the message the user sees.
class SelectionError : public std::runtime_error {
public:
    explicit SelectionError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

void registerReport(const QString& name, const QStringList& required, ReportRun run);
const ReportEntry* findReport(const QString& name);
QStringList reportNames();

// The message for the first required part that the selection lacks; empty when none is missing.
QString missingSelection(const QStringList& required, const league::Seleccion& s);

// Runs a registered report; throws SelectionError when the selection lacks a required part.
report::Document runReport(const QString& name, const login::LeagueContext& league,
                           const league::Seleccion& s);

} // namespace reports
