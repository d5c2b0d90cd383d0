#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"

// What a roster prints: the active players of the teams whose codes lie between two codes (compared as
// text), by uniform number or by surname; optionally of one category only.
struct RosterInput {
    QString equipoDesde = QStringLiteral("01"); // Xequipo_01
    QString equipoHasta = QStringLiteral("99"); // Xequipo_02
    bool porNumeros = false;                    // "Por Numeros"; otherwise by surname
    int categoria = 0;                          // 0: every category
};

// "Roster": one team per page in two columns, each player with his photo, uniform number and name, the
// team's header repeated where it continues, and the number of players listed.
class TFRepROSTERS {
public:
    // Opens the roster, lays it out and closes it (no player in range gives no pages).
    static report::Document run(const login::LeagueContext& league, const RosterInput& input);

    TFRepROSTERS(const login::LeagueContext& league, RosterInput input);

    reports::ReportFrame frame;
    db::Query QryEQUIPOS{QStringLiteral("QryEQUIPOS")};

    report::Document run();
    report::ReportDefinition definition() const;

private:
    RosterInput input_;
};

// The roster's statement: bounds :Xequipo_01 and :Xequipo_02, and :Xcategoria when porCategoria.
QStringList sqlRoster(bool porNumeros, bool porCategoria);
