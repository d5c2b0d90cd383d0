#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

// "Estructura General de la Liga": every team by category, with the division (group) it plays in; one
// category per page, closed by its number of teams. Teams without a division of the league are left out.
class TFRepESTRUCTURA {
public:
    // Opens the teams, lays them out and closes them (a league without teams gives no pages).
    static report::Document run(const login::LeagueContext& league);

    explicit TFRepESTRUCTURA(const login::LeagueContext& league);

    reports::ReportFrame frame;
    db::Query QryEQUIPOS{QStringLiteral("QryEQUIPOS")};

    report::Document run();
    report::ReportDefinition definition() const;
};

QStringList sqlEstructura();
