/*
 * Simulates one baseball game plate appearance by plate appearance and fills a GameResult with
 * batting, pitching and fielding lines. GameSim::play builds a Game whose run sets up both sides,
 * plays half-innings until the game ends in regulation, in extra innings or as a tie, then names
 * the pitchers of record and sorts the batting lines. Each half-inning manages the bullpen, tries
 * steals and pinch hitters, and calls plateAppearance, which draws an Outcome and moves Runner
 * records across a three-base array. Side and Runner hold indexes into the result's line vectors.
 * runLog_ records every run so decide can find the go-ahead run, and the only source of randomness
 * is the shared Rng.
 */
#include "demo/GameSim.h"

#include <algorithm>
#include <array>

namespace demo {

// True when no other pitching line belongs to this pitcher's side, so a side that used a single
// pitcher gets a complete game; the index must be valid in pitchers.
bool GameResult::completeGame(int pitcher) const {
    const int side = pitchers[pitcher].side;
    for (int i = 0; i < pitchers.size(); ++i)
        if (i != pitcher && pitchers[i].side == side)
            return false;
    return true;
}

namespace {

// Fielding positions by scorer's number (1 pitcher ... 9 right field).
const std::array<QString, 10> positionName{QString(),
                                           QStringLiteral("P"),
                                           QStringLiteral("C"),
                                           QStringLiteral("1B"),
                                           QStringLiteral("2B"),
                                           QStringLiteral("3B"),
                                           QStringLiteral("SS"),
                                           QStringLiteral("LF"),
                                           QStringLiteral("CF"),
                                           QStringLiteral("RF")};

// Searches positions 1 to 9 only, so the empty name at index 0 never matches; any unknown name,
// such as "UT", returns 0, which prepareSide treats as a utility player.
int positionNumber(const QString& name) {
    for (int i = 1; i < 10; ++i)
        if (positionName[i] == name)
            return i;
    return 0;
}

// The order matters: outcome() casts the index drawn from its twelve weights straight to this
// enum, so weights and values must stay in the same sequence.
enum Outcome { Strikeout, Walk, HitByPitch, Single, Double, Triple, HomeRun, Error, Ground, Fly, Line, Pop };

// A base's occupant. The pitcher index stays with the runner, so a run is charged to the pitcher
// who let him on even after a change; earned is false for a batter who reached on an error, so his
// run counts in r but not er.
struct Runner {
    int batLine = -1; // -1: base empty
    int pitcher = -1; // the pitcher who let him on
    bool earned = true;
};

// Per-team state during one game; lineup and fielder hold indexes into result_.batters and
// result_.fielders, and index 0 of each array is unused.
struct Side {
    int team = 0;
    int lineup[10] = {};     // batting line of each place, 1 to 9
    int entries[10] = {};    // substitutes so far in each place
    int fielder[10] = {};    // fielding line at each position, 1 to 9
    int pitcher = -1;        // current pitching line
    int pitcherSlot = 9;     // the pitcher's place in the batting order
    int staminaOuts = 0;     // outs the current pitcher can get
    int runsThisInning = 0;  // allowed by the current pitcher in this half-inning
    bool pitcherHit = false; // the pitcher's place was taken by a pinch hitter
    int nextBatter = 1;
    QVector<int> bullpen; // relievers not used yet, closer last
    QVector<int> bench;   // position players not used yet
};

// Holds references to the model, setup and rng, which must outlive the Game; all statistics
// accumulate into result_ as the game is played.
class Game {
public:
    Game(const LeagueModel& model, const GameSim::Setup& setup, Rng& rng)
        : model_(model), setup_(setup), rng_(rng) {}

    GameResult run() {
        for (int s = 0; s < 2; ++s)
            prepareSide(s);
        for (int inning = 1;; ++inning) {
            result_.innings = inning;
            halfInning(inning, 0);
            // After the top half of a regulation or later inning, a home lead ends the game; for
            // example, with regulation 9 and the home club ahead 3-2 after the top of the 9th,
            // innings stays 9 and no bottom half is played.
            if (inning >= setup_.regulation && result_.runs[1] > result_.runs[0])
                break; // the home club needs no bottom half
            halfInning(inning, 1);
            // After the bottom half, any difference ends the game. A tie goes to extra innings
            // until maxInnings, so with 9 and 12 a game tied 4-4 after the 12th is marked a tie.
            if (inning >= setup_.regulation && result_.runs[0] != result_.runs[1])
                break;
            if (inning >= setup_.maxInnings) {
                result_.tie = true;
                break;
            }
        }
        // decide reads pitcher lines, which orderLines does not move; orderLines only renumbers
        // batting lines and rewrites each PitchLine.batLine to match.
        decide();
        orderLines();
        return result_;
    }

private:
    const Player& player(int index) const { return model_.players[index]; }

    // Splits the roster by position, picks the starting pitcher and the eight fielders, leaves the
    // rest on the bench and bullpen, and builds the batting order with the pitcher ninth.
    void prepareSide(int s) {
        Side& side = sides_[s];
        side.team = setup_.teams[s];
        QVector<int> pitchers, catchers, fielders[10], utility;
        for (int p : setup_.rosters[s]) {
            const int pos = positionNumber(player(p).position);
            if (pos == 1)
                pitchers << p;
            else if (pos == 2)
                catchers << p;
            else if (pos > 2)
                fielders[pos] << p;
            else
                utility << p;
        }
        // Five starters take turns; the others come from the bullpen, the last one closes.
        const int starters = qMin(5, int(pitchers.size()));
        // The rotation count picks among the first five pitchers in roster order. For example,
        // rotation 7 with eight pitchers gives 7 % 5 = 2, so the third pitcher starts, and the
        // last three become the bullpen with the closer last.
        const int starter = pitchers[setup_.rotation[s] % starters];
        for (int i = starters; i < pitchers.size(); ++i)
            side.bullpen << pitchers[i];

        int atPosition[10] = {};
        atPosition[1] = starter;
        for (int pos = 2; pos < 10; ++pos) {
            QVector<int>& choices = pos == 2 ? catchers : fielders[pos];
            // A utility player takes the position when no specialist is left, or on a 12% draw.
            // Otherwise the first specialist plays, or the second on a 25% draw when two remain.
            // Chosen players are removed, so nobody is picked twice.
            if (choices.isEmpty() || (!utility.isEmpty() && rng_.perMille(120))) {
                const int u = int(rng_.below(quint64(utility.size())));
                atPosition[pos] = utility[u];
                utility.remove(u);
            } else {
                const int pick = choices.size() > 1 && rng_.perMille(250) ? 1 : 0;
                atPosition[pos] = choices[pick];
                choices.remove(pick);
            }
        }
        // Unused catchers, then fielders by position, then utility players form the bench that
        // pinch hitters are drawn from.
        for (int pos = 2; pos < 10; ++pos)
            side.bench << (pos == 2 ? catchers : fielders[pos]);
        side.bench << utility;

        // Batting order: the stronger hitters first, with some shuffling; the pitcher bats ninth.
        QVector<std::pair<int, int>> byStrength;
        // Strength is skill plus noise from -6 to 6, sorted high to low; stable_sort keeps
        // position order on equal keys. For example, skills 5 and 3 can swap when the noise gives
        // 5-4 = 1 and 3+6 = 9.
        for (int pos = 2; pos < 10; ++pos)
            byStrength.push_back({player(atPosition[pos]).skill + rng_.range(-6, 6), pos});
        std::stable_sort(byStrength.begin(), byStrength.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int i = 0; i < 8; ++i) {
            const int pos = byStrength[i].second;
            // The i-th strongest hitter bats in place i+1 and also gets the fielding line for his
            // position.
            side.lineup[i + 1] = addBatter(s, atPosition[pos], i + 1, 1, positionName[pos]);
            side.fielder[pos] = addFielder(s, atPosition[pos], pos);
        }
        side.lineup[9] = addBatter(s, starter, 9, 1, positionName[1]);
        side.fielder[1] = addFielder(s, starter, 1);
        // The pitching line keeps the index of his batting line in place 9, which matches the
        // default pitcherSlot.
        side.pitcher = addPitcher(s, starter, side.lineup[9], true);
        // A starter lasts from half the game to all of it.
        side.staminaOuts = setup_.regulation * 3 * rng_.range(50, 110) / 100;
    }

    // entries[slot]++ numbers the lines in each place, 0 for the starter and 1 for the first
    // substitute; the return value is the new line's index in result_.batters.
    int addBatter(int s, int p, int slot, int inning, const QString& position) {
        BatLine line;
        line.player = p;
        line.side = s;
        line.slot = slot;
        line.entry = sides_[s].entries[slot]++;
        line.inningIn = inning;
        line.position = position;
        result_.batters.push_back(line);
        return int(result_.batters.size()) - 1;
    }

    int addFielder(int s, int p, int pos) {
        FieldLine line;
        line.player = p;
        line.side = s;
        line.position = positionName[pos];
        result_.fielders.push_back(line);
        return int(result_.fielders.size()) - 1;
    }

    // leadOnEntry is the side's lead at the moment he enters, negative when behind; decide uses it
    // for saves.
    int addPitcher(int s, int p, int batLine, bool starter) {
        PitchLine line;
        line.player = p;
        line.side = s;
        line.batLine = batLine;
        line.starter = starter;
        line.leadOnEntry = result_.runs[s] - result_.runs[1 - s];
        result_.pitchers.push_back(line);
        return int(result_.pitchers.size()) - 1;
    }

    // A reliever takes the pitcher's place in the batting order.
    void changePitcher(int s, int inning) {
        Side& side = sides_[s];
        // Relievers come out in roster order, so the closer, who is last, comes in last. The
        // bullpen must not be empty; every caller checks its size first.
        const int reliever = side.bullpen.takeFirst();
        const int line = addBatter(s, reliever, side.pitcherSlot, inning, positionName[1]);
        side.lineup[side.pitcherSlot] = line;
        side.fielder[1] = addFielder(s, reliever, 1);
        side.pitcher = addPitcher(s, reliever, line, false);
        // A reliever is good for 3 to 9 outs. runsThisInning restarts so the mid-inning rescue
        // counts only his runs. pitcherHit clears because his batting line replaces the pinch
        // hitter's in the pitcher's place.
        side.staminaOuts = rng_.range(3, 9);
        side.runsThisInning = 0;
        side.pitcherHit = false;
    }

    // For example, side s leading 5-3 in the 9th of a 9-inning game gives true; a 4-run lead or
    // any extra-inning tie gives false.
    bool closerSituation(int s, int inning) const {
        const int lead = result_.runs[s] - result_.runs[1 - s];
        return inning >= setup_.regulation && lead >= 1 && lead <= 3;
    }

    // Before the fielding side takes the field: replace a pitcher who was hit for, tired or is losing.
    void manageBullpen(int s, int inning) {
        // Called at the start of every half-inning for the fielding side, so the runs tally is per
        // pitcher and per half-inning.
        Side& side = sides_[s];
        side.runsThisInning = 0;
        if (side.bullpen.isEmpty())
            return;
        const PitchLine& p = result_.pitchers[side.pitcher];
        // With a single reliever left, that reliever is the closer.
        const bool closer = side.bullpen.size() == 1;
        if (side.pitcherHit || p.outs >= side.staminaOuts || p.r >= 6) {
            // A tired or hit-hard pitcher stays in before regulation when only the closer remains,
            // unless a pinch hitter took his place in the order; in that case a pitcher must come
            // in.
            if (closer && !closerSituation(s, inning) && inning < setup_.regulation && !side.pitcherHit)
                return; // keep the closer for the end
            changePitcher(s, inning);
        } else if (closerSituation(s, inning) && !p.starter) {
            // The closer comes in for the last inning; the middle relievers are done for the day.
            side.bullpen = {side.bullpen.last()};
            changePitcher(s, inning);
        }
    }

    Outcome outcome(int batter, int pitcher) {
        const Player& b = player(result_.batters[batter].player);
        const Player& p = player(result_.pitchers[pitcher].player);
        // Pitchers bat 12 points worse. d is clamped to ±20, which keeps every weight positive;
        // the twelve weights always sum to 1000 because the d terms cancel. For example, d = 20
        // gives strikeout 130, walk 105, single 210, home run 45, ground out 190 and pop 24.
        const int bat = b.position == QLatin1String("P") ? b.skill - 12 : b.skill;
        const int d = std::clamp(bat - p.skill, -20, 20);
        const QVector<int> weights{190 - 3 * d, 85 + d, 10,          150 + 3 * d, 45 + d, 6,
                                   25 + d,      15,     230 - 2 * d, 140,         60,     44 - d};
        return Outcome(rng_.weighted(weights));
    }

    // Returns a position number drawn with the given weights; for a single, {7, 30} makes left
    // field 30 out of 100.
    int pickFielder(std::initializer_list<std::pair<int, int>> weighted) {
        QVector<int> w, pos;
        for (auto [p, weight] : weighted) {
            pos << p;
            w << weight;
        }
        return pos[rng_.weighted(w)];
    }

    // Follows the side's current fielding lines, so after a pitching change position 1 refers to
    // the reliever's line.
    FieldLine& fielder(int s, int pos) { return result_.fielders[sides_[s].fielder[pos]]; }

    // Credits the run to the runner's batting line and charges r, and er when earned, to the
    // pitcher who let him on. It also adds to the side's total, to the fielding side's half-inning
    // tally and to runOnPlay, and logs the new score with the scoring side's pitcher at that
    // moment.
    void score(const Runner& runner, int batting, int& runsOnPlay) {
        result_.batters[runner.batLine].r++;
        PitchLine& p = result_.pitchers[runner.pitcher];
        p.r++;
        if (runner.earned)
            p.er++;
        result_.runs[batting]++;
        sides_[1 - batting].runsThisInning++;
        runsOnPlay++;
        runLog_.push_back({batting, result_.runs[batting], runner.pitcher, sides_[batting].pitcher});
    }

    // Everyone moves up `bases` (forced or not); returns the runs.
    void advanceAll(Runner bases[3], int count, int batting, int& runs) {
        // Runners are moved from third down, so moving a runner never overwrites one not yet
        // moved. For example, with count 1 and runners on first and third, the runner on third
        // scores and the runner from first lands on second.
        for (int b = 2; b >= 0; --b) {
            if (bases[b].batLine < 0)
                continue;
            const int to = b + count;
            if (to >= 3)
                score(bases[b], batting, runs);
            else
                bases[to] = bases[b];
            bases[b] = Runner{};
        }
    }

    // Walk or hit by pitch: only forced runners move.
    void forceAdvance(Runner bases[3], int batting, int& runs) {
        // Only a chain of runners starting at first moves: a runner on third with first empty
        // stays put. The caller then puts the batter on first.
        if (bases[0].batLine >= 0) {
            if (bases[1].batLine >= 0) {
                if (bases[2].batLine >= 0)
                    score(bases[2], batting, runs);
                bases[2] = bases[1];
            }
            bases[1] = bases[0];
        }
    }

    void halfInning(int inning, int batting) {
        const int fielding = 1 - batting;
        Side& bat = sides_[batting];
        Side& field = sides_[fielding];
        manageBullpen(fielding, inning);
        Runner bases[3];
        int outs = 0;
        // Only the home side, in regulation or later, can walk off; the check before each batter
        // ends the half-inning as soon as it leads, even with fewer than three outs.
        const bool walkOffPossible = batting == 1 && inning >= setup_.regulation;
        while (outs < 3) {
            if (walkOffPossible && result_.runs[1] > result_.runs[0])
                return;
            // Mid-inning rescue of a pitcher who is being hit hard.
            if (field.runsThisInning >= 4 && field.bullpen.size() > 1)
                changePitcher(fielding, inning);
            // Read after any change, so outs on the steal and on the plate appearance go to the
            // pitcher now on the mound.
            const int pitcher = field.pitcher;
            // A runner alone on first may try to steal second.
            if (bases[0].batLine >= 0 && bases[1].batLine < 0 && rng_.perMille(70)) {
                FieldLine& catcher = fielder(fielding, 2);
                if (rng_.perMille(720)) {
                    result_.batters[bases[0].batLine].sb++;
                    catcher.brp++;
                    bases[1] = bases[0];
                } else {
                    result_.batters[bases[0].batLine].cs++;
                    catcher.oar++;
                    catcher.a++;
                    fielder(fielding, rng_.perMille(600) ? 6 : 4).o++;
                    result_.pitchers[pitcher].outs++;
                    ++outs;
                }
                bases[0] = Runner{};
                // A third out on the steal ends the inning before nextBatter moves, so the same
                // batter leads off the next inning.
                if (outs == 3)
                    break;
            }
            // Late and not ahead: a pinch hitter may bat for the pitcher.
            int& slotLine = bat.lineup[bat.nextBatter];
            // From three innings before regulation's end, with the side not ahead, a bench player
            // and a reliever available, and a 60% draw. pitcherHit then forces a pitching change
            // at this side's next manageBullpen.
            if (bat.nextBatter == bat.pitcherSlot && inning >= setup_.regulation - 3 &&
                result_.runs[batting] <= result_.runs[fielding] && !bat.bench.isEmpty() &&
                !bat.bullpen.isEmpty() && rng_.perMille(600)) {
                const int ph = bat.bench.takeAt(int(rng_.below(quint64(bat.bench.size()))));
                slotLine = addBatter(batting, ph, bat.nextBatter, inning, QStringLiteral("PH"));
                bat.pitcherHit = true;
            }
            const int batter = slotLine;
            plateAppearance(inning, batting, batter, pitcher, bases, outs);
            // Cycles through places 1 to 9: 9 % 9 + 1 gives 1.
            bat.nextBatter = bat.nextBatter % 9 + 1;
        }
    }

    void plateAppearance(int inning, int batting, int batter, int pitcherIndex, Runner bases[3], int& outs) {
        const int fielding = 1 - batting;
        BatLine& b = result_.batters[batter];
        PitchLine& p = result_.pitchers[pitcherIndex];
        int runs = 0;
        QString note;
        const Outcome o = outcome(batter, pitcherIndex);
        b.pa++;
        p.tbf++;
        // A batter who reaches base becomes a runner charged to the current pitcher, earned by
        // default.
        const Runner self{batter, pitcherIndex, true};
        auto out = [&](int n) {
            outs += n;
            p.outs += n;
        };
        // Appends the outs after the play, for example "K (2)".
        auto outMark = [&] { note += QStringLiteral(" (%1)").arg(outs); };
        switch (o) {
        case Strikeout:
            b.ab++;
            b.k++;
            p.tab++;
            p.k++;
            fielder(fielding, 2).o++;
            out(1);
            note = QStringLiteral("K");
            outMark();
            break;
        case Walk:
        case HitByPitch:
            // No at-bat is counted; any run forced in by the walk is an RBI.
            forceAdvance(bases, batting, runs);
            bases[0] = self;
            if (o == Walk) {
                b.bb++;
                p.bb++;
                note = QStringLiteral("BB");
            } else {
                b.hb++;
                p.hp++;
                note = QStringLiteral("DB");
            }
            b.rbi += runs;
            break;
        case Single: {
            b.ab++;
            b.h++;
            p.tab++;
            p.h++;
            const int to = pickFielder({{7, 30}, {8, 30}, {9, 30}, {6, 5}, {4, 5}});
            note = QStringLiteral("H1-%1").arg(to);
            // Runners on second score more often than not; a runner on first may reach third.
            if (bases[2].batLine >= 0)
                score(bases[2], batting, runs);
            bases[2] = Runner{};
            if (bases[1].batLine >= 0) {
                if (rng_.perMille(600))
                    score(bases[1], batting, runs);
                else
                    bases[2] = bases[1];
                bases[1] = Runner{};
            }
            if (bases[0].batLine >= 0) {
                if (bases[2].batLine < 0 && rng_.perMille(300))
                    bases[2] = bases[0];
                else
                    bases[1] = bases[0];
            }
            bases[0] = self;
            b.rbi += runs;
            break;
        }
        case Double:
        case Triple: {
            b.ab++;
            b.h++;
            p.tab++;
            p.h++;
            const bool triple = o == Triple;
            (triple ? b.h3 : b.h2)++;
            const int to = pickFielder({{7, 35}, {8, 30}, {9, 35}});
            note = QStringLiteral("H%1-%2").arg(triple ? 3 : 2).arg(to);
            if (triple) {
                advanceAll(bases, 3, batting, runs);
                bases[2] = self;
            } else {
                // The draw is made on every double, even with first empty. After advanceAll(2),
                // only the runner from first can be on third, and 40% of the time he also scores.
                const bool firstScores = rng_.perMille(400);
                advanceAll(bases, 2, batting, runs);        // the runner from first stops at third...
                if (firstScores && bases[2].batLine >= 0) { // ...or comes home
                    score(bases[2], batting, runs);
                    bases[2] = Runner{};
                }
                bases[1] = self;
            }
            b.rbi += runs;
            break;
        }
        case HomeRun:
            b.ab++;
            b.h++;
            b.hr++;
            p.tab++;
            p.h++;
            p.hr++;
            // All runners score before the batter, and every run, the batter's own included, is an
            // RBI.
            advanceAll(bases, 3, batting, runs);
            score(self, batting, runs);
            note = QStringLiteral("HR");
            b.rbi += runs;
            break;
        case Error: {
            b.ab++;
            p.tab++;
            const int by = pickFielder({{1, 5}, {3, 10}, {4, 18}, {5, 22}, {6, 25}, {7, 6}, {8, 6}, {9, 8}});
            FieldLine& f = fielder(fielding, by);
            // Infielders 3 to 6 make throwing errors 30% of the time and fielding errors
            // otherwise. The batter reaches unearned, and runs forced in are not RBIs.
            if (by >= 3 && by <= 6 && rng_.perMille(300))
                f.et++;
            else
                f.ef++;
            note = QStringLiteral("E%1").arg(by);
            forceAdvance(bases, batting, runs);
            bases[0] = Runner{batter, pitcherIndex, false};
            break;
        }
        case Ground: {
            const int by = pickFielder({{6, 30}, {4, 25}, {5, 20}, {3, 15}, {1, 10}});
            // A double play needs a runner on first, fewer than two outs, a fielder other than the
            // first baseman and a 45% draw. The pivot is the shortstop when the second baseman
            // fields, otherwise the second baseman: a pitcher's grounder gives "DP 1-4-3".
            if (bases[0].batLine >= 0 && outs < 2 && by != 3 && rng_.perMille(450)) {
                // Double play: the runner from first at second, the batter at first.
                const int pivot = by == 4 ? 6 : 4;
                b.ab++;
                p.tab++;
                fielder(fielding, by).a++;
                fielder(fielding, pivot).a++;
                fielder(fielding, pivot).o++;
                fielder(fielding, 3).o++;
                for (int pos : {by, pivot, 3})
                    fielder(fielding, pos).dp++;
                bases[0] = Runner{};
                out(2);
                if (outs < 3)
                    advanceAll(bases, 1, batting, runs); // the others move up, no RBI
                note = QStringLiteral("DP %1-%2-3").arg(by).arg(pivot);
                outMark();
                break;
            }
            b.ab++;
            p.tab++;
            // The first baseman makes the play alone 60% of the time; otherwise the fielder throws
            // to first, or the first baseman throws to the pitcher covering.
            if (by == 3 && rng_.perMille(600)) {
                fielder(fielding, 3).o++;
                note = QStringLiteral("3U");
            } else {
                fielder(fielding, by).a++;
                fielder(fielding, by == 3 ? 1 : 3).o++;
                note = QStringLiteral("%1-%2").arg(by).arg(by == 3 ? 1 : 3);
            }
            out(1);
            // Runners move up one base only when the out was not the third, and runs that score
            // this way are RBIs.
            if (outs < 3) {
                advanceAll(bases, 1, batting, runs);
                b.rbi += runs;
            }
            outMark();
            break;
        }
        case Fly:
        case Line:
        case Pop: {
            const int by =
                o == Fly ? pickFielder({{7, 30}, {8, 35}, {9, 30}, {6, 5}})
                : o == Line
                    ? pickFielder({{1, 5}, {3, 10}, {4, 15}, {5, 10}, {6, 15}, {7, 15}, {8, 15}, {9, 15}})
                    : pickFielder({{2, 15}, {3, 20}, {4, 20}, {5, 20}, {6, 25}});
            fielder(fielding, by).o++;
            out(1);
            // A sacrifice fly needs an outfield fly, a runner on third, fewer than three outs
            // after this one and a 65% draw; no at-bat is charged.
            const bool sacrifice =
                o == Fly && by >= 7 && bases[2].batLine >= 0 && outs < 3 && rng_.perMille(650);
            if (sacrifice) {
                score(bases[2], batting, runs);
                bases[2] = Runner{};
                b.sf++;
                b.rbi += runs;
                note = QStringLiteral("SF%1").arg(by);
            } else {
                b.ab++;
                p.tab++;
                // The letter of the play followed by the fielder's number, for example "F8" or
                // "L6".
                note = QStringLiteral("%1%2").arg(o == Fly ? 'F' : o == Line ? 'L' : 'P').arg(by);
            }
            outMark();
            break;
        }
        }
        // Every plate appearance adds a Play, even with no runs.
        result_.plays.push_back({inning, batting, runs});
        // Only innings 1 to sheetInnings get cells; a second plate appearance in the same inning
        // is added after " / ".
        if (inning <= sheetInnings) {
            QString& cell = b.cells[inning - 1];
            cell = cell.isEmpty() ? note : cell + QStringLiteral(" / ") + note;
        }
    }

    // Pitchers of record: the go-ahead run that was never given back decides the winner and the loser.
    void decide() {
        if (result_.tie)
            return;
        // Scores rise one run at a time, so exactly one run by the winning side makes the score
        // one more than the loser's final. For example, winning 5-3, it is the run that made it 4.
        // That runner's pitcher is charged the loss, and the winner's pitcher at that moment is
        // credited.
        const int w = result_.runs[0] > result_.runs[1] ? 0 : 1;
        const int loserFinal = result_.runs[1 - w];
        int winner = -1, loser = -1;
        for (const RunEvent& e : runLog_)
            if (e.side == w && e.scoreAfter == loserFinal + 1) {
                loser = e.responsiblePitcher;
                winner = e.pitcherOfRecord;
            }
        // A starter must go five innings (of nine) to win; else the longest relief wins.
        const PitchLine& wp = result_.pitchers[winner];
        // Integer arithmetic: regulation 9 gives 5*3 = 15 outs, 7 gives 35/9*3 = 9 and 3 gives
        // 15/9*3 = 3.
        const int minimumOuts = setup_.regulation * 5 / 9 * 3;
        // A starter who fell short gives way to the winning side's reliever with the most outs;
        // with equal outs the earlier line wins, and with no reliever the starter keeps the win.
        if (wp.starter && wp.outs < minimumOuts) {
            int best = -1;
            for (int i = 0; i < result_.pitchers.size(); ++i)
                if (result_.pitchers[i].side == w && !result_.pitchers[i].starter &&
                    (best < 0 || result_.pitchers[i].outs > result_.pitchers[best].outs))
                    best = i;
            if (best >= 0)
                winner = best;
        }
        result_.winner = winner;
        result_.loser = loser;
        // The one who finished the game saves it when he came in with a lead of three or less and got
        // three outs, or pitched three innings.
        int last = -1;
        // Lines are appended as pitchers enter, so the last line of the winning side belongs to
        // the pitcher who finished the game.
        for (int i = 0; i < result_.pitchers.size(); ++i)
            if (result_.pitchers[i].side == w)
                last = i;
        const PitchLine& lp = result_.pitchers[last];
        if (last != winner && !lp.starter &&
            ((lp.leadOnEntry >= 1 && lp.leadOnEntry <= 3 && lp.outs >= 3) ||
             (lp.leadOnEntry >= 1 && lp.outs >= 9)))
            result_.saver = last;
    }

    // Visitor's lines, then the home club's, each by place in the order and then entry.
    void orderLines() {
        // The sort works on an index permutation, and newIndex maps each old index to its new one
        // so every PitchLine.batLine can be rewritten to point at the same player.
        QVector<int> order(result_.batters.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const BatLine &x = result_.batters[a], &y = result_.batters[b];
            return std::tie(x.side, x.slot, x.entry) < std::tie(y.side, y.slot, y.entry);
        });
        QVector<int> newIndex(order.size());
        QVector<BatLine> sorted;
        for (int i = 0; i < order.size(); ++i) {
            newIndex[order[i]] = i;
            sorted << result_.batters[order[i]];
        }
        result_.batters = sorted;
        for (PitchLine& p : result_.pitchers)
            p.batLine = newIndex[p.batLine];
    }

    struct RunEvent {
        int side;
        int scoreAfter;
        int responsiblePitcher;
        int pitcherOfRecord; // the scoring side's pitcher at that moment
    };

    const LeagueModel& model_;
    const GameSim::Setup& setup_;
    Rng& rng_;
    Side sides_[2];
    GameResult result_;
    QVector<RunEvent> runLog_;
};

} // namespace

// Each call plays a fresh Game; only the draws taken from rng carry over to the next call.
GameResult GameSim::play(const LeagueModel& model, const Setup& setup, Rng& rng) {
    return Game(model, setup, rng).run();
}

} // namespace demo
