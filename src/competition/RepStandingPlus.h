#pragma once

#include "competition/RepStanding.h"

#include <QHash>
#include <QPair>

// "Reporte de Standing Expandido": the standings of one division with games played, games behind the
// first team, runs scored and allowed and their ratio, and each team's wins against the first six.
// Landscape.
class TFrRepSTANDING_PLUS_3 {
public:
    // Opens the standings, lays them out and closes them (an empty standings gives no pages).
    static report::Document run(const login::LeagueContext& league, const StandingInput& input);

    TFrRepSTANDING_PLUS_3(const login::LeagueContext& league, StandingInput input);

    reports::ReportFrame frame;
    // The ranked teams with their runs. The work columns (Posicion, DIF, TotalJuegos, GRA and the six
    // head-to-head cells) are computed as it opens and live only in this run's rows, so two users
    // printing at once never see each other's.
    db::Query QryStandingPLUS{QStringLiteral("QryStandingPLUS")};
    // Wins of each team of the division over each other team, read once before the standings open.
    db::Query QryGanadosAotros{QStringLiteral("QryGanadosAotros")};

    report::Document run();
    report::ReportDefinition definition() const;

    // QR_EQ_1 to QR_EQ_6: the short names of the teams in positions 1 to 6, blank where there is none.
    QStringList headings() const;

private:
    void abrirGanados();
    void QryStandingPLUSCalcFields(db::Query& q);

    QHash<QPair<QString, QString>, int> ganados_; // (winner code, loser code) -> wins
    StandingInput input_;
};

namespace competition {
// The head-to-head cell of column n (1 to 6): G_1RO, G_2DO, G_3RO, G_4TO, G_5TO, G_6TO.
QString celdaContra(int n);
} // namespace competition
