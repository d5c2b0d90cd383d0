#pragma once

#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

class TDMtablas;

// The scorer's sheet of one game ("HOJA DE ANOTACION"): a page per club with a line per batter and the
// notation of each inning, and the pitchers of record at the end. Landscape, one column.
class TFrRepHoja_ANOTACION {
public:
    explicit TFrRepHoja_ANOTACION(TDMtablas& dm);

    reports::ReportFrame frame;
    db::Query QryEstadisticas{QStringLiteral("QryEstadisticas")}; // the sheet's lines
    db::Query QryResultados{QStringLiteral("QryResultados")};     // the game's heading

    // Opens the sheet and the heading of the game, lays them out and shows them (a game without a
    // stored sheet gives no pages and shows nothing); the sheet is closed afterwards.
    report::Document run(const QString& serie, int numJuego, const reports::ShowPages& show = {});

    report::ReportDefinition definition() const;
};

// The picture under every inning cell: a diamond with its bases.
QImage celdaInning();

inline TFrRepHoja_ANOTACION* FrRepHoja_ANOTACION = nullptr;
