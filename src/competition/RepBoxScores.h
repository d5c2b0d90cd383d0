#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

#include <vector>

namespace competition {

// A numeric column of a box score line: its field and its batting and pitching headings (the pitching
// heading sits over the column whose value the pitching rows carry; empty where pitchers show nothing).
struct BoxColumn {
    QString field;
    QString bateo;
    QString picheo;
};
// The numeric columns of a line, left to right.
const std::vector<BoxColumn>& boxScoreColumns();
// A number of a box score as it prints.
QString boxScoreNumber(const QVariant& value);

} // namespace competition

// One game of a series, as the game reports take it.
struct JuegoInput {
    QString serie;
    int numJuego = 0;
};

// The box score of one game: the line score by inning, then for each club its batters and pitchers
// with their lines of the game and their averages in the series up to it. Landscape, two columns.
class TFRepBOXSCORES {
public:
    // Opens the game's heading, its line score and its lines, and lays them out (a game without player
    // lines gives no pages). Throws reports::SelectionError when the series has no such game.
    static report::Document run(const login::LeagueContext& league, const JuegoInput& input);

    TFRepBOXSCORES(const login::LeagueContext& league, JuegoInput input);

    reports::ReportFrame frame;
    db::Query QryBOXSCORES{QStringLiteral("QryBOXSCORES")};
    db::Query QryResultados{QStringLiteral("QryResultados")}; // the game's heading
    db::Query QryPizarra{QStringLiteral("QryPizarra")};       // runs per inning

    report::Document run();
    report::ReportDefinition definition() const;

private:
    void abrirPizarra(); // after the heading, whose clubs it needs
    JuegoInput input_;
};
