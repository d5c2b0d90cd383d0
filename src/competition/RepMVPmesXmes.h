#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

// "Jugadores del Año, Mes por Mes": the best batter and the best pitcher of each month of a year over
// every category of the league, batters' months first. Portrait, two columns.
class TFRepMVPmesXmes {
public:
    // Opens the year's candidates, lays out the first of each kind and month and closes them (nobody with
    // a positive score: no pages).
    static report::Document run(const login::LeagueContext& league, const QString& year);

    TFRepMVPmesXmes(const login::LeagueContext& league, QString year);

    reports::ReportFrame frame;
    db::Query QryMVP{QStringLiteral("QryMVP")};

    report::Document run();
    report::ReportDefinition definition() const;

private:
    QString year_;
};
