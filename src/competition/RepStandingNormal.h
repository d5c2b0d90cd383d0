#pragma once

#include "competition/RepStanding.h"

// "Reporte de Standing Normal": the standings of one division as wins, losses, games behind the first
// team and percentage, in the ranking of the standings by points.
class TFRepSTANDING_Normal {
public:
    // Opens the standings, lays them out and closes them (an empty standings gives no pages).
    static report::Document run(const login::LeagueContext& league, const StandingInput& input);

    TFRepSTANDING_Normal(const login::LeagueContext& league, StandingInput input);

    reports::ReportFrame frame;
    db::Query QryStanding{QStringLiteral("QryStanding")};
    // The first row of the opened standings.
    int xGanados1ro = 0;
    int xPerdidos1ro = 0;
    int Xptos_1ro = 0;

    report::Document run();
    report::ReportDefinition definition() const;

private:
    void QryStandingAfterOpen();
    StandingInput input_;
};
