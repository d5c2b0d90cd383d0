/*
 * Turns the data read for one category and series into a set of files to publish, plus a manifest
 * that lets the next run send only what changed. buildSite first carries the previous manifest's
 * game states over. scheduledGames then compares each calendar row's key with those states and
 * bumps the version of any game that moved. buildSite writes one feed for the series and one per
 * team, adds the HTML pages, and hashes every file before it serializes the manifest last.
 * changedFiles later compares those SHA-256 hashes with the manifest of the previous publishing.
 */
#include "site/Site.h"

#include "league/Edad.h"
#include "reports/ReportTable.h"
#include "site/CalendarFeed.h"
#include "site/SitePages.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

namespace site {

// Stamps are written in UTC ISO form, so fromJson reads them back as the same instant whatever the
// machine's zone.
QByteArray Manifest::toJson() const {
    QJsonObject files, games;
    for (const auto& [path, hash] : hashes)
        files.insert(path, hash);
    for (const auto& [uid, e] : events)
        games.insert(uid, QJsonObject{{QStringLiteral("sequence"), e.sequence},
                                      {QStringLiteral("key"), e.key},
                                      {QStringLiteral("stamp"), e.stamp.toUTC().toString(Qt::ISODate)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("files"), files}, {QStringLiteral("events"), games}})
        .toJson(QJsonDocument::Indented);
}

Manifest Manifest::fromJson(const QByteArray& json) {
    Manifest m;
    // Invalid JSON gives a null document whose object() is empty, so both loops below find nothing
    // and the result is an empty manifest.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it)
        m.hashes[it.key()] = it.value().toString();
    const QJsonObject games = root.value(QStringLiteral("events")).toObject();
    for (auto it = games.begin(); it != games.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        m.events[it.key()] = {
            e.value(QStringLiteral("sequence")).toInt(), e.value(QStringLiteral("key")).toString(),
            QDateTime::fromString(e.value(QStringLiteral("stamp")).toString(), Qt::ISODate)};
    }
    return m;
}

SiteOptions siteOptions(const config::Settings& settings) {
    return {settings.siteTimeZone, settings.siteGameMinutes, settings.siteMinorsFull};
}

QString publicName(const Player& player, const QDate& hoy, bool minorsFull) {
    const QString full = (player.nombre + ' ' + player.apellidos).trimmed();
    const std::optional<int> anos = league::edad(player.nacimiento, hoy);
    // The full name is used when minorsFull is set, when the player is known to be 18 or older on
    // hoy, or when there is no surname to shorten. An unknown birth date leaves anos empty and so
    // counts as a minor.
    if (minorsFull || (anos && *anos >= 18) || player.apellidos.isEmpty())
        return full;
    // Example: nombre "Tomas" and apellidos "alvarez" for a 15-year-old on hoy give "Tomas A.".
    return player.nombre + ' ' + player.apellidos.left(1).toUpper() + '.';
}

QString siteFolder(int categoria, const QString& serie) {
    // The category is zero-padded to two digits: 7 with "A" gives "07-A", while 123 stays "123-A".
    return QStringLiteral("%1-%2").arg(categoria, 2, 10, QChar('0')).arg(serie);
}

QStringList changedFiles(const Files& files, const Manifest& previous) {
    QStringList changed;
    for (const auto& [path, bytes] : files) {
        // buildSite hashes the files before adding the manifest, so the manifest has no hash of
        // its own to compare with and is left out here.
        if (path == manifestName)
            continue;
        const auto old = previous.hashes.find(path);
        // A path absent from the previous manifest counts as changed, so a first publishing
        // against an empty manifest lists every file.
        if (old == previous.hashes.end() ||
            old->second != QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
            changed << path;
    }
    return changed;
}

namespace {

// A stable identifier for a scheduled game: the league, the series and the game's ID, nothing of the time.
QString gameUid(const SiteData& d, int id) {
    return QStringLiteral("juego-%1-serie-%2-liga-%3@kelmaro").arg(id).arg(d.serie, d.codigoLiga);
}

struct ScheduledGame {
    FeedEvent event;
    QString visitor, home; // team codes
};

// Builds one feed event per calendar row and records its version in manifest.events. A game whose
// key (day, HH:mm, stadium, suspension) matches the previous one keeps its sequence and stamp. One
// whose key differs gets the next sequence and now as its stamp. One never seen before starts at
// 0. Example: previous sequence 2 and the hour moved, so the event is written with sequence 3.
std::vector<ScheduledGame> scheduledGames(const SiteData& d, Manifest& manifest, const Manifest& previous,
                                          const QDateTime& now) {
    std::vector<ScheduledGame> games;
    const Rows& c = d.calendario;
    for (int r = 0; r < c.size(); ++r) {
        FeedEvent e;
        e.uid = gameUid(d, c.value(r, QStringLiteral("ID")).toInt());
        e.fecha = c.value(r, QStringLiteral("Fecha")).toDate();
        const QVariant hora = c.value(r, QStringLiteral("Hora"));
        // A NULL hour gives an invalid QTime, whose toString yields an empty string in the key
        // below.
        e.hora =
            hora.isNull() ? QTime() : QTime::fromString(hora.toString().left(8), QStringLiteral("HH:mm:ss"));
        e.summary = c.text(r, QStringLiteral("Visitante")) + QStringLiteral(" vs ") +
                    c.text(r, QStringLiteral("HomeClub"));
        e.location = c.text(r, QStringLiteral("Estadio")).trimmed();
        e.description = c.text(r, QStringLiteral("Nota")).trimmed();
        e.cancelled = c.value(r, QStringLiteral("Suspendido")).toInt() == 1;
        const QString key =
            QStringList{e.fecha.toString(Qt::ISODate), e.hora.toString(QStringLiteral("HH:mm")), e.location,
                        e.cancelled ? QStringLiteral("suspendido") : QString()}
                .join('|');
        EventState state{0, key, now.toUTC()};
        const auto old = previous.events.find(e.uid);
        if (old != previous.events.end())
            state =
                old->second.key == key ? old->second : EventState{old->second.sequence + 1, key, now.toUTC()};
        manifest.events[e.uid] = state;
        e.sequence = state.sequence;
        e.stamp = state.stamp;
        // Games are pushed in calendar row order, one per row, so buildSite can read element i
        // back against row i of the calendar.
        games.push_back({e, c.text(r, QStringLiteral("Cod_Vis")), c.text(r, QStringLiteral("Cod_Hom"))});
    }
    return games;
}

} // namespace

Site buildSite(const SiteData& data, const SiteOptions& options, const Manifest& previous,
               const QDateTime& now) {
    const QTimeZone zone(options.timeZone.toLatin1());
    if (!zone.isValid())
        throw reports::SelectionError(
            QStringLiteral("La zona horaria %1 no es conocida (por ejemplo America/Santo_Domingo).")
                .arg(options.timeZone));
    Site site;
    // Games named in the feeds keep their versions even while they are off the calendar.
    site.manifest.events = previous.events;
    // This must follow the copy above so that current games overwrite their carried-over states.
    const std::vector<ScheduledGame> games = scheduledGames(data, site.manifest, previous, now);

    const QString title = data.nombreLiga + QStringLiteral(" - ") + data.descripcionCategoria +
                          QStringLiteral(" - ") + data.descripcionSerie;
    std::vector<FeedEvent> all;
    // std::map orders the teams by code, which fixes the order of the team feeds and of their
    // links on the index page. A team's name is taken from the last game it appears in.
    std::map<QString, std::pair<QString, std::vector<FeedEvent>>> byTeam; // code -> name, games
    const Rows& c = data.calendario;
    for (size_t i = 0; i < games.size(); ++i) {
        all.push_back(games[i].event);
        byTeam[games[i].visitor].first = c.text(int(i), QStringLiteral("Visitante"));
        byTeam[games[i].visitor].second.push_back(games[i].event);
        byTeam[games[i].home].first = c.text(int(i), QStringLiteral("HomeClub"));
        byTeam[games[i].home].second.push_back(games[i].event);
    }
    site.files[QStringLiteral("calendario.ics")] = calendarFeed(title, zone, options.gameMinutes, all);
    QVector<TeamFeed> feeds;
    for (const auto& [code, team] : byTeam) {
        const QString name = QStringLiteral("equipo-%1.ics").arg(code);
        site.files[name] =
            calendarFeed(team.first + QStringLiteral(" - ") + title, zone, options.gameMinutes, team.second);
        feeds.push_back({name, team.first});
    }

    const Files pages = sitePages(data, options.minorsFull, feeds);
    // std::map::insert keeps entries already present, so the feeds written above win on any name
    // clash with the pages.
    site.files.insert(pages.begin(), pages.end());
    // Hashes are taken before the manifest is added, so the manifest lists every other file but
    // not itself.
    for (const auto& [path, bytes] : site.files)
        site.manifest.hashes[path] = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    site.files[manifestName] = site.manifest.toJson();
    return site;
}

} // namespace site
