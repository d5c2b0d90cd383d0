#pragma once

#include "league/Innings.h"
#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

#include <QDate>

// The day and category whose players are ranked.
struct MvpInput {
    int categoria = 0;
    QDate fecha;
};

// "Jugadores del dia": the best batter and the best pitcher of one day in a category, by their points,
// with photo, team, score and a line of what they did. Landscape.
class TFRepMVP {
public:
    // Opens the day's candidates, lays out the first of each kind and closes them (nobody with a positive
    // score: no pages).
    static report::Document run(const login::LeagueContext& league, const MvpInput& input);

    TFRepMVP(const login::LeagueContext& league, MvpInput input);

    reports::ReportFrame frame;
    db::Query QryMVP{QStringLiteral("QryMVP")};

    report::Document run();
    report::ReportDefinition definition() const;

private:
    MvpInput input_;
};

namespace competition {
const QString BateadorDelDia = QStringLiteral("BATEADOR (MVP) DEL DIA");

// QR_Actuacion: the candidate's counts above 0, each followed by its suffix, in the order of its kind.
// A pitcher's counts come in the batters' column names, by position; his innings written by `innings`.
QString actuacion(const report::Record& r, const league::TextoNumero& innings);
} // namespace competition
