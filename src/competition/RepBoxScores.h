#pragma once

#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

class TDMtablas;

// The box score of one game: the line score by inning, then for each club its batters and pitchers
// with their lines of the game and their averages in the series up to it. Landscape, two columns.
class TFRepBOXSCORES {
public:
    explicit TFRepBOXSCORES(TDMtablas& dm);

    reports::ReportFrame frame;
    db::Query QryBOXSCORES{QStringLiteral("QryBOXSCORES")};
    db::Query QryResultados{QStringLiteral("QryResultados")}; // the game's heading
    db::Query QryPizarra{QStringLiteral("QryPizarra")};       // runs per inning

    // Opens the lines of the game, its heading and its line score, lays them out and shows them (a
    // game without player lines gives no pages and shows nothing). The lines are closed afterwards;
    // the heading stays open for the score sheet.
    report::Document run(const QString& serie, int numJuego, const QDate& fecha, int innings,
                         const reports::ShowPages& show = {});

    report::ReportDefinition definition() const;

    // Opens the game's heading (the clubs, their runs and the date of the game) on the league connection.
    void abrirEncabezado(const QString& serie, int numJuego);

private:
    void abrirPizarra(int numJuego); // after the heading, whose clubs it needs
    TDMtablas& dm_;
};

inline TFRepBOXSCORES* FRepBOXSCORES = nullptr;
