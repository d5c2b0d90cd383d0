/*
 * Builds a whole league from LeagueOptions after checking them: categories with two divisions
 * each, teams with distinct three-letter short names, players and a roster snapshot per series,
 * uniform numbers, umpires and a round-robin schedule. The schedule adds exhibition, forfeit,
 * time-limit and rained-out games. All randomness comes from one Rng stream seeded from
 * options.seed, so the order of the steps and of their draws fixes the league. Teams, players and
 * schedule entries refer to one another by index.
 */
#include "demo/LeagueModel.h"

#include "demo/Names.h"
#include "demo/Random.h"
#include "platform/db/DbError.h"

#include <QSet>
#include <algorithm>

namespace demo {

namespace {

// Slots are three hours apart from 8:00, so five slots fall at 8, 11, 14, 17 and 20 o'clock.
constexpr int maxSlotsPerDay = 5; // games of one team in one day at most (8:00, 11:00, ... 20:00)
constexpr int seriesGapDays = 4;

// Zero-pads to two digits: 7 gives "07", while 100 stays "100".
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Roster shape for n players: 8 pitchers, 2 catchers, the seven other fielders, utility players.
QVector<QString> rosterPositions(int n) {
    // Seventeen fixed positions come first, then "UT" up to n; resize trims the list when n is
    // smaller. Since check requires at least 18 players, there is at least one utility player.
    QVector<QString> p;
    for (int i = 0; i < 8; ++i)
        p << QStringLiteral("P");
    p << QStringLiteral("C") << QStringLiteral("C");
    for (const char* pos : {"1B", "2B", "3B", "SS", "LF", "CF", "RF"})
        p << QString::fromLatin1(pos);
    while (p.size() < n)
        p << QStringLiteral("UT");
    p.resize(n);
    return p;
}

struct SeasonWindow {
    QDate first;
    QDate last;
};

// Seasons run from March to November; the last one ends two days before today, or is last year's when
// today is too early in the year for a season.
QVector<SeasonWindow> seasons(const LeagueOptions& o) {
    // The last season ends on the earlier of two days ago and November 30. When two days ago is
    // still before May 1, the previous year's full season is the last one.
    const QDate end = o.today.addDays(-2);
    int lastYear = end.year();
    QDate lastEnd = std::min(end, QDate(lastYear, 11, 30));
    if (end < QDate(lastYear, 5, 1)) {
        --lastYear;
        lastEnd = QDate(lastYear, 11, 30);
    }
    QVector<SeasonWindow> list;
    // Returns `years` windows, oldest first, each from March 1 to November 30 except the possibly
    // shorter last one.
    for (int y = lastYear - o.years + 1; y <= lastYear; ++y)
        list.push_back({QDate(y, 3, 1), y == lastYear ? lastEnd : QDate(y, 11, 30)});
    return list;
}

} // namespace

// Returns the first problem found as a message, or an empty string when the options pass every
// check.
QString LeagueOptions::check() const {
    if (!today.isValid())
        return QStringLiteral("falta la fecha de hoy");
    if (years < 1 || years > 50)
        return QStringLiteral("años: de 1 a 50");
    if (seriesPerYear < 1 || seriesPerYear > 20)
        return QStringLiteral("series por año: de 1 a 20");
    if (categories < 1 || categories > names::categories().size())
        return QStringLiteral("categorías: de 1 a %1").arg(names::categories().size());
    if (teamsPerCategory < 2)
        return QStringLiteral("equipos por categoría: 2 o más");
    if (totalTeams() > 99)
        return QStringLiteral("a lo sumo 99 equipos (códigos de dos cifras): %1").arg(totalTeams());
    if (rounds < 1 || rounds > 200)
        return QStringLiteral("vueltas: de 1 a 200");
    if (inningsPerGame < 3 || inningsPerGame > 9)
        return QStringLiteral("innings por juego: de 3 a 9");
    if (playersPerTeam < 18 || playersPerTeam > 40)
        return QStringLiteral("jugadores por equipo: de 18 a 40");
    // A forfeit, a tie and a suspended game in every series need three games at least.
    if (categories * teamsPerCategory * (teamsPerCategory - 1) / 2 * rounds < 3)
        return QStringLiteral("se necesitan al menos tres juegos por serie");
    return {};
}

// "demo" keeps the current values; an unknown name changes nothing and returns false.
bool LeagueOptions::applyPreset(const QString& name) {
    if (name == QLatin1String("demo"))
        return true;
    if (name == QLatin1String("small")) {
        years = 2;
        seriesPerYear = 1;
        categories = 1;
        teamsPerCategory = 4;
        rounds = 1;
        return true;
    }
    if (name == QLatin1String("million")) {
        years = 8;
        seriesPerYear = 4;
        categories = 6;
        teamsPerCategory = 16;
        rounds = 2;
        return true;
    }
    return false;
}

LeagueModel LeagueModel::build(const LeagueOptions& options) {
    const QString problem = options.check();
    if (!problem.isEmpty())
        throw db::DbError(QStringLiteral("Opciones de la liga: %1.").arg(problem));

    LeagueModel m;
    m.options = options;
    Rng rng = Rng::forPart(options.seed, 1);

    // Categories and divisions: division 1 of each category belongs to member league 01, division 2 to 02.
    for (int c = 0; c < options.categories; ++c) {
        const names::CategoryName& n = names::categories()[c];
        m.categories.push_back({c + 1, QString::fromUtf8(n.name), n.ageFrom, n.ageTo});
        m.divisions.push_back(
            {2 * c + 1, QString::fromUtf8(n.name) + QStringLiteral(" Este"), c + 1, QStringLiteral("01")});
        m.divisions.push_back(
            {2 * c + 2, QString::fromUtf8(n.name) + QStringLiteral(" Oeste"), c + 1, QStringLiteral("02")});
    }

    // Teams: a nickname and a town each, in shuffled orders whose pairs never repeat below 99 teams.
    QStringList nicknames = names::nicknames();
    QStringList towns = names::towns();
    {
        QVector<QString> a(nicknames.begin(), nicknames.end()), b(towns.begin(), towns.end());
        // The two lists are shuffled separately, and team t takes entry t modulo each list's size.
        rng.shuffle(a);
        rng.shuffle(b);
        nicknames = QStringList(a.begin(), a.end());
        towns = QStringList(b.begin(), b.end());
    }
    QSet<QString> shortNames;
    for (int t = 0; t < options.totalTeams(); ++t) {
        const int c = t / options.teamsPerCategory;
        const int inCategory = t % options.teamsPerCategory;
        Team team;
        team.code = two(t + 1);
        const QString nick = nicknames[t % nicknames.size()];
        const QString town = towns[t % towns.size()];
        team.name = nick + QStringLiteral(" de ") + town;
        const QString pt = names::plainUpper(town), pn = names::plainUpper(nick);
        // The first three-character candidate not yet taken becomes the short name. The last
        // candidate adds the team's two-digit code to the town's initial, so it differs between
        // teams.
        for (const QString& candidate : {pt.left(3), pt.left(2) + pn.left(1), pn.left(3),
                                         pn.left(2) + pt.left(1), pt.left(1) + two(t + 1)}) {
            if (candidate.size() == 3 && !shortNames.contains(candidate)) {
                team.shortName = candidate;
                break;
            }
        }
        shortNames.insert(team.shortName);
        team.category = c + 1;
        // The first half, rounded up, of each category goes to the odd division: with 5 teams,
        // (5+1)/2 = 3 go to division 2c+1 and 2 to 2c+2.
        team.division = 2 * c + (inCategory < (options.teamsPerCategory + 1) / 2 ? 1 : 2);
        team.memberLeague = team.division % 2 == 1 ? QStringLiteral("01") : QStringLiteral("02");
        // The "Estadio " prefix is used when the whole name fits in 20 characters, otherwise "Est.
        // ".
        team.stadium = (QStringLiteral("Estadio ") + town).size() <= 20 ? QStringLiteral("Estadio ") + town
                                                                        : QStringLiteral("Est. ") + town;
        m.teams.push_back(team);
    }

    // Players
    const QStringList& given = names::givenNames();
    const QStringList& family = names::surnames();
    auto newPlayer = [&](int team, const QString& position) {
        Player p;
        // The code is 1001 plus the player's index, so codes are distinct and follow creation
        // order. Names are drawn again until surname, comma, space and given name fit in 30
        // characters.
        p.code = QString::number(1001 + m.players.size());
        for (;;) {
            p.nombre = given[int(rng.below(quint64(given.size())))];
            if (rng.perMille(150))
                p.nombre += QLatin1Char(' ') + given[int(rng.below(quint64(given.size())))];
            p.apellidos = family[int(rng.below(quint64(family.size())))] + QLatin1Char(' ') +
                          family[int(rng.below(quint64(family.size())))];
            // The leaders' table keeps "Apellidos, Nombre" in 30 characters.
            if (p.apellidos.size() + 2 + p.nombre.size() <= 30)
                break;
        }
        const Category& cat = m.categories[m.teams[team].category - 1];
        const int age = rng.range(cat.ageFrom, cat.ageTo);
        // A birth date from age+1 years ago plus 1 to 364 days means the player has turned `age`
        // by today and not yet age+1.
        p.birth = options.today.addYears(-age - 1).addDays(rng.range(1, 364));
        p.team = team;
        p.memberLeague = m.teams[team].memberLeague;
        p.position = position;
        const int hand = rng.range(0, 99);
        // Bats: 62% 'D', 28% 'I', 10% 'A'. Catchers and middle and third basemen always throw 'D';
        // because || stops at the first true, the 70% draw is made only for other positions.
        p.bats = hand < 62 ? 'D' : hand < 90 ? 'I' : 'A';
        p.throws = position == QLatin1String("C") || position == QLatin1String("SS") ||
                           position == QLatin1String("3B") || position == QLatin1String("2B") ||
                           rng.perMille(700)
                       ? 'D'
                       : 'I';
        // The average of two draws leans toward 0 and stays within -10 to 10; integer division
        // truncates toward zero.
        p.skill = (rng.range(-10, 10) + rng.range(-10, 10)) / 2;
        m.players.push_back(p);
        return int(m.players.size()) - 1;
    };

    // Each team's live roster; every series stores a copy of it, so later changes do not touch
    // earlier series.
    QVector<QVector<int>> current(m.teams.size());
    const QVector<QString> positions = rosterPositions(options.playersPerTeam);
    for (int t = 0; t < m.teams.size(); ++t)
        for (const QString& pos : positions)
            current[t].push_back(newPlayer(t, pos));

    // Series and rosters: between seasons a player of some teams leaves (inactive) and a new one takes his
    // place; before the last series one player per category moves to another club of the category.
    const QVector<SeasonWindow> windows = seasons(options);
    const QStringList descriptions{QStringLiteral("Temporada Regular"), QStringLiteral("Copa de Verano"),
                                   QStringLiteral("Torneo de Otoño"), QStringLiteral("Serie Final")};
    const int totalSeries = options.years * options.seriesPerYear;
    for (int y = 0; y < options.years; ++y) {
        const SeasonWindow& w = windows[y];
        const int days = int(w.first.daysTo(w.last)) + 1;
        // Days per series after the gaps. A full 275-day season with 4 series gives (275 - 3*4) /
        // 4 = 65 days each.
        const int each = (days - seriesGapDays * (options.seriesPerYear - 1)) / options.seriesPerYear;
        if (each < 7)
            throw db::DbError(QStringLiteral("Opciones de la liga: la temporada %1 es corta para %2 series.")
                                  .arg(w.first.year())
                                  .arg(options.seriesPerYear));
        // From the second season on, each team loses a random player half the time. He stays in
        // players marked inactive, and a new player at his position takes his place.
        if (y > 0)
            for (int t = 0; t < m.teams.size(); ++t)
                if (rng.perMille(500)) {
                    const int slot = int(rng.below(quint64(current[t].size())));
                    Player& leaving = m.players[current[t][slot]];
                    leaving.active = false;
                    current[t][slot] = newPlayer(t, leaving.position);
                }
        for (int s = 0; s < options.seriesPerYear; ++s) {
            SeriesInfo info;
            const int year = w.first.year();
            info.code = QStringLiteral("%1-%2").arg(year).arg(two(s + 1));
            info.description =
                descriptions[s % descriptions.size()] + QLatin1Char(' ') + QString::number(year);
            if (s >= descriptions.size())
                info.description += QStringLiteral(" (%1)").arg(s + 1);
            // The type and description cycle through four kinds; from the fifth series of a year
            // on, the description gets its number in parentheses.
            info.type = two(s % descriptions.size() + 1);
            if (s == 0)
                info.dedicated = QStringLiteral("Dedicada a Don %1")
                                     .arg(m.players[int(rng.below(quint64(m.players.size())))].fullName());
            // Each series starts each + seriesGapDays days after the previous one, which leaves
            // four free days between them.
            info.first = w.first.addDays(qint64(s) * (each + seriesGapDays));
            info.last = info.first.addDays(each - 1);
            // Only before the very last series, and only when there is more than one: the last
            // player on each category's first team moves to its second team. The snapshot pushed
            // below already includes the move.
            if (int(m.series.size()) == totalSeries - 1 && totalSeries > 1)
                for (int c = 0; c < options.categories; ++c) {
                    const int from = c * options.teamsPerCategory, to = from + 1;
                    const int slot = int(current[from].size()) - 1; // a utility player
                    const int mover = current[from][slot];
                    current[from].remove(slot);
                    current[to].push_back(mover);
                    m.players[mover].team = to;
                    m.players[mover].memberLeague = m.teams[to].memberLeague;
                }
            m.series.push_back(info);
            m.rosters.push_back(current);
        }
    }

    // Uniform numbers: unique in each final roster, a few missing.
    for (int t = 0; t < m.teams.size(); ++t) {
        QVector<int> numbers;
        for (int n = 1; n <= 99; ++n)
            numbers << n;
        rng.shuffle(numbers);
        int next = 0;
        // Goes by each player's final team, inactive players included. The shuffled numbers 1 to
        // 99 are handed out in order, with an 8% chance of none; the modulo wraps after 99.
        for (Player& p : m.players)
            if (p.team == t && !rng.perMille(80))
                p.uniform = QString::number(numbers[next++ % numbers.size()]);
    }

    // Twelve umpire names from the same name lists; nothing prevents repeats.
    for (int u = 0; u < 12; ++u)
        m.umpires << given[int(rng.below(quint64(given.size())))] + QLatin1Char(' ') +
                         family[int(rng.below(quint64(family.size())))];

    // Schedule: a round robin per category and series (circle method), `rounds` times with home and away
    // swapped on every other pass, spread over the series' days.
    for (int s = 0; s < m.series.size(); ++s) {
        const SeriesInfo& info = m.series[s];
        const int days = int(info.first.daysTo(info.last)) + 1;
        // n is even, and a fictitious team n-1 sits out whenever teamsPerCategory is odd.
        const int n = options.teamsPerCategory + options.teamsPerCategory % 2; // with a bye when odd
        const int perPass = n - 1;
        const int matchdays = perPass * options.rounds;
        // Every matchday needs a slot, and there are at most five slots per day.
        if (matchdays > days * maxSlotsPerDay)
            throw db::DbError(
                QStringLiteral("Opciones de la liga: %1 jornadas no caben en los %2 días de la serie %3.")
                    .arg(matchdays)
                    .arg(days)
                    .arg(info.code));
        QVector<int> slotOfDay(days, 0);
        QVector<QDate> dayOf(matchdays);
        QVector<int> slotOf(matchdays);
        for (int d = 0; d < matchdays; ++d) {
            // Matchdays are spread evenly over the series. For example, 7 matchdays over 65 days
            // fall on days 0, 9, 18, 27, 37, 46 and 55. slotOfDay counts the matchdays already on
            // a day, so they get later slots when they outnumber the days.
            const int day = int(qint64(d) * days / matchdays);
            dayOf[d] = info.first.addDays(day);
            slotOf[d] = slotOfDay[day]++;
        }
        const int firstGame = int(m.schedule.size());
        for (int c = 0; c < options.categories; ++c) {
            const int base = c * options.teamsPerCategory;
            for (int d = 0; d < matchdays; ++d) {
                const int pass = d / perPass, r = d % perPass;
                for (int i = 0; i < n / 2; ++i) {
                    // Circle method: team n-1 stays, the others turn.
                    const int a = i == 0 ? n - 1 : (r + i) % (n - 1);
                    const int b = (r + n - 1 - i) % (n - 1);
                    if (a >= options.teamsPerCategory || b >= options.teamsPerCategory)
                        continue; // the bye
                    // Home and away alternate by pass, round and pair, so a second pass reverses
                    // the first pass's home teams.
                    const bool swap = (pass + r + i) % 2 == 1;
                    ScheduledGame g;
                    g.series = s;
                    g.category = c + 1;
                    g.visitor = base + (swap ? a : b);
                    g.home = base + (swap ? b : a);
                    // Each slot adds three hours and each category forty minutes, so the
                    // categories' games on the same matchday are staggered.
                    g.when = QDateTime(dayOf[d], QTime(8, 0).addSecs(slotOf[d] * 3 * 3600 + c * 40 * 60));
                    if (d == 0)
                        g.note = QStringLiteral("Juego inaugural de la serie");
                    else if (d == matchdays - 1)
                        g.note = QStringLiteral("Cierre de la serie");
                    m.schedule.push_back(g);
                }
            }
            // An exhibition game two days before the series.
            ScheduledGame e;
            e.series = s;
            e.category = c + 1;
            e.visitor = base + int(rng.below(quint64(options.teamsPerCategory)));
            // Adding 1 to teamsPerCategory-1 to the visitor's place, modulo the category size,
            // always gives a different team of the same category.
            e.home = base + (e.visitor - base + 1 + int(rng.below(quint64(options.teamsPerCategory - 1)))) %
                                options.teamsPerCategory;
            e.when = QDateTime(info.first.addDays(-2), QTime(10, 0).addSecs(c * 3 * 3600));
            e.kind = GameKind::Exhibition;
            e.note = QStringLiteral("Juego de exhibición");
            m.schedule.push_back(e);
        }
        // One forfeit and one game suspended by rain (played again the day after the series) per series.
        QVector<int> regular;
        // Only this series' regular games are listed, starting at firstGame; the exhibitions are
        // excluded. The special games are taken at a half, two thirds and a third of that list.
        for (int i = firstGame; i < m.schedule.size(); ++i)
            if (m.schedule[i].kind == GameKind::Regular)
                regular << i;
        ScheduledGame& forfeit = m.schedule[regular[regular.size() / 2]];
        forfeit.kind = GameKind::Forfeit;
        ScheduledGame& clock = m.schedule[regular[regular.size() * 2 / 3]];
        clock.kind = GameKind::TimeLimit;
        clock.note = QStringLiteral("Juego con límite de tiempo");
        ScheduledGame& rained = m.schedule[regular[regular.size() / 3]];
        rained.suspended = true;
        rained.note = QStringLiteral("Suspendido por lluvia");
        // The rained-out game stays in the schedule as suspended, and the copy is replayed at
        // 17:00 on the day after the series, its note giving the original date.
        ScheduledGame replay = rained;
        replay.suspended = false;
        replay.when = QDateTime(info.last.addDays(1), QTime(17, 0));
        replay.note = QStringLiteral("Reprogramado del %1")
                          .arg(rained.when.date().toString(QStringLiteral("dd/MM/yyyy")));
        m.schedule.push_back(replay);
    }

    // Games are ordered by date and time, then by category; stable_sort keeps insertion order on
    // ties.
    std::stable_sort(m.schedule.begin(), m.schedule.end(),
                     [](const ScheduledGame& a, const ScheduledGame& b) {
                         if (a.when != b.when)
                             return a.when < b.when;
                         return a.category < b.category;
                     });
    int number = 0;
    // Numbers run from 1 in schedule order, and suspended games get none.
    for (ScheduledGame& g : m.schedule)
        if (!g.suspended)
            g.number = ++number;
    return m;
}

} // namespace demo
