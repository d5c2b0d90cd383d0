#pragma once

#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

#include "competition/RepBoxScores.h"

// The scorer's sheet of one game ("HOJA DE ANOTACION"): a page per club with a line per batter and the
// notation of each inning, and the pitchers of record at the end. Landscape, one column.
class TFrRepHoja_ANOTACION {
public:
    // Lays out the sheet of a game (a game without a stored sheet gives no pages). Throws
    // reports::SelectionError when the series has no such game.
    static report::Document run(const login::LeagueContext& league, const JuegoInput& input);

    TFrRepHoja_ANOTACION(const login::LeagueContext& league, JuegoInput input);

    reports::ReportFrame frame;
    db::Query QryEstadisticas{QStringLiteral("QryEstadisticas")}; // the sheet's lines
    db::Query QryResultados{QStringLiteral("QryResultados")};     // the game's heading

    report::Document run();
    report::ReportDefinition definition() const;

private:
    JuegoInput input_;
};

// The picture under every inning cell: a diamond with its bases.
QImage celdaInning();
