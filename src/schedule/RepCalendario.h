#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

// What the calendar report prints: the games of one series and one category.
struct CalendarioInput {
    QString serie;
    int categoria = 0;
    QString descripcionCategoria; // printed after "Categoria : "
};

// "Reporte Calendario General": the games of a series and category by day, with both teams' logos, the
// games of each day and of the whole report counted. Landscape, one column; no league logo prints.
class TFRepCalendario {
public:
    // Opens the games, lays them out and closes them (no games give no pages).
    static report::Document run(const login::LeagueContext& league, const CalendarioInput& input);

    TFRepCalendario(const login::LeagueContext& league, CalendarioInput input);

    reports::ReportFrame frame;
    db::Query QryCalendario{QStringLiteral("QryCalendario")};
    QString Label_Serie; // the series type line: the first game's TipoSerie

    report::Document run();
    report::ReportDefinition definition() const;

private:
    void QuickRep1BeforePrint();
    CalendarioInput input_;
};
