#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace demo {

// Size and shape of one generated league database.
struct LeagueOptions {
    quint64 seed = 2026;
    QDate today;              // games end two days before; FechaSubido never passes it
    int years = 2;            // seasons, the last one being today's (or last year's before April)
    int seriesPerYear = 2;    // series of each season; every category plays in each
    int categories = 3;       // age categories (1 to 6)
    int teamsPerCategory = 8; // even is best: odd counts leave one team idle each round
    int rounds = 2;           // double round robin by default: each pair meets twice, home and away
    int inningsPerGame = 9;   // regulation innings (7 or 9)
    int playersPerTeam = 20;  // 8 pitchers, 2 catchers, 7 fielders and the rest utility players
    QString leagueName = QStringLiteral("Liga Demo");

    // Empty when the options are usable, else the reason.
    QString check() const;

    // Sizes by name: "demo" (the defaults), "small" (a few games, for tests), "million" (about a million
    // batting lines, for benchmarks). False for an unknown name.
    bool applyPreset(const QString& name);
    int totalTeams() const { return categories * teamsPerCategory; }
};

struct Player {
    QString code;
    QString nombre;
    QString apellidos;
    QDate birth;
    int team = -1; // current team
    QString memberLeague;
    QString position; // P, C, 1B ... RF, UT
    char bats = 'D';
    char throws = 'D';
    QString uniform; // empty: none
    bool active = true;
    int skill = 0; // -10 (weak) to 10 (strong), as batter or as pitcher
    QString fullName() const { return nombre + QLatin1Char(' ') + apellidos; }
};

struct Team {
    QString code;
    QString name;
    QString shortName;
    QString memberLeague;
    QString stadium;
    int category = 0;    // category code
    int division = 0;    // division code
    int gamesPlayed = 0; // drives the starting pitchers' rotation
};

struct Category {
    int code = 0;
    QString name;
    int ageFrom = 0;
    int ageTo = 0;
};

struct Division {
    int code = 0;
    QString name;
    int category = 0;
    QString memberLeague;
};

struct SeriesInfo {
    QString code; // 2026-01
    QString description;
    QString type; // Tipos_Series code
    QString dedicated;
    QDate first;
    QDate last;
};

// TimeLimit: stopped after the regulation innings by the clock; the generator keeps such a game tied.
enum class GameKind { Regular, Exhibition, Forfeit, TimeLimit };

// One row of the calendar; a played game also gets a number and its result.
struct ScheduledGame {
    int series = 0; // index into LeagueModel::series
    int category = 0;
    int visitor = 0; // team indexes
    int home = 0;
    QDateTime when;
    GameKind kind = GameKind::Regular;
    bool suspended = false; // stays in the calendar, never played
    QString note;           // calendar note
    int number = 0;         // NumJuego when played
};

// Everything of a league that is not a game's lines: the structure, rosters per series and the schedule.
struct LeagueModel {
    LeagueOptions options;
    QVector<Category> categories;
    QVector<Division> divisions;
    QVector<Team> teams;
    QVector<Player> players;
    QVector<SeriesInfo> series;
    QVector<QVector<QVector<int>>> rosters; // [series][team] -> player indexes
    QVector<ScheduledGame> schedule;        // date order; played games numbered 1.. in this order
    QStringList umpires;

    static LeagueModel build(const LeagueOptions& options);
};

} // namespace demo
