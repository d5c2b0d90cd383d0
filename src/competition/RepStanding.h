#pragma once

#include "competition/StandingBands.h"
#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

// "Reporte de Standing (PUNTOS)": the standings of one division with each team's logo, its points and
// the difference in points to the team at the top.
class TFRepSTANDING {
public:
    // Opens the standings, lays them out and closes them (an empty standings gives no pages).
    static report::Document run(const login::LeagueContext& league, const StandingInput& input);

    TFRepSTANDING(const login::LeagueContext& league, StandingInput input);

    reports::ReportFrame frame;
    db::Query QryStanding{QStringLiteral("QryStanding")};
    int Xptos_1ro = 0; // points of the first row of the opened standings

    report::Document run();
    report::ReportDefinition definition() const;

private:
    void QryStandingAfterOpen();
    StandingInput input_;
};

// The caption of QR_SERIE: the series description and the category's caption (see
// league::captionCategoria).
QString tituloSerieCategoria(const QString& descripcionSerie, const QString& descripcionCategoria);
