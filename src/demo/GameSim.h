#pragma once

#include "demo/LeagueModel.h"
#include "demo/Random.h"

#include <QString>
#include <QVector>

namespace demo {

constexpr int sheetInnings = 10; // the score sheet keeps innings 1 to 10

// One batting-order line of a game: the player's batting, and the score sheet's cells.
struct BatLine {
    int player = 0;
    int side = 0;     // 0 visitor, 1 home club
    int slot = 1;     // place in the batting order, 1 to 9
    int entry = 0;    // 0 for the starter, 1 for the first substitute in that place, ...
    int inningIn = 1; // inning in which the player entered
    QString position; // fielding position on entering, or PH
    int pa = 0, ab = 0, r = 0, h = 0, h2 = 0, h3 = 0, hr = 0, rbi = 0, sf = 0, hb = 0, bb = 0, k = 0, sb = 0,
        cs = 0;
    QString cells[sheetInnings];

    int totalBases() const { return h + h2 + 2 * h3 + 3 * hr; }
    // Box-score order: the place plus a tenth per entry (3.0, 3.1, ...).
    double order() const { return slot + entry / 10.0; }
};

struct PitchLine {
    int player = 0;
    int side = 0;
    int batLine = 0; // index of the pitcher's own batting line
    int outs = 0, tbf = 0, tab = 0, h = 0, r = 0, er = 0, hr = 0, bb = 0, k = 0, hp = 0;
    int leadOnEntry = 0; // his team's lead when he came in (negative: behind)
    bool starter = false;
};

// One player at one fielding position in one game.
struct FieldLine {
    int player = 0;
    int side = 0;
    QString position;
    int a = 0, o = 0, et = 0, ef = 0, dp = 0, pb = 0, brp = 0, oar = 0;
};

// Runs scored by one plate appearance (or by nothing: a play with 0 runs is kept all the same).
struct Play {
    int inning = 0;
    int side = 0; // batting side
    int runs = 0;
};

struct GameResult {
    int runs[2] = {0, 0};
    int innings = 0; // innings played (the last one may be a half)
    bool tie = false;
    QVector<BatLine> batters; // visitor's lines, then the home club's, each by place then entry
    QVector<PitchLine> pitchers;
    QVector<FieldLine> fielders;
    QVector<Play> plays;
    int winner = -1; // index into pitchers, -1 when none (a tie)
    int loser = -1;
    int saver = -1;

    bool completeGame(int pitcher) const;
};

// Plays one game plate appearance by plate appearance. The result depends only on the model, the game
// and the random stream given.
class GameSim {
public:
    struct Setup {
        int teams[2] = {0, 0};    // visitor, home (indexes of LeagueModel::teams)
        QVector<int> rosters[2];  // players of each club for the series
        int rotation[2] = {0, 0}; // games each club has played: picks the starting pitcher
        int regulation = 9;       // innings of a regulation game
        int maxInnings = 12;      // a game still tied after these is called a tie
    };

    static GameResult play(const LeagueModel& model, const Setup& setup, Rng& rng);
};

} // namespace demo
