#pragma once

#include "platform/config/Settings.h"
#include "site/SiteData.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>

namespace site {

// Files of a site by their path inside its folder ("index.html", "equipo-07.ics").
using Files = std::map<QString, QByteArray>;

// What a published game of the feeds was: its time and place, and the version the feeds gave it.
struct EventState {
    int sequence = 0;
    QString key;     // day, time, stadium and whether suspended
    QDateTime stamp; // when this version was first published (UTC)
};

// Kept beside the site on the server: the content hash of every file and the state of every game of the
// feeds, so a later run sends only what changed and numbers the versions of a moved game.
struct Manifest {
    std::map<QString, QString> hashes;    // path -> SHA-256, hex
    std::map<QString, EventState> events; // by UID

    QByteArray toJson() const;
    // An empty manifest for an empty or unreadable text: everything counts as new.
    static Manifest fromJson(const QByteArray& json);
};

inline const QString manifestName = QStringLiteral("manifiesto.json");
inline const QString indexName = QStringLiteral("index.html");

// How the site is written, from the [publishing] settings.
struct SiteOptions {
    QString timeZone = QStringLiteral("America/Santo_Domingo");
    int gameMinutes = 180;
    bool minorsFull = false;
};
SiteOptions siteOptions(const config::Settings& settings);

struct Site {
    Files files; // the pages, the style sheet, the feeds and the manifest
    Manifest manifest;
};

// The site of the data: pages, style sheet, the feed of the series and one per team, and the manifest;
// previous is the manifest of the last publishing (for the games' versions), now the time of this one.
// Throws reports::SelectionError for an unknown time zone.
Site buildSite(const SiteData& data, const SiteOptions& options, const Manifest& previous,
               const QDateTime& now);

// The name the public pages give a player: given name and surname initial ("Tomas A.") for one younger than
// 18 on `hoy` or without a birth date, unless minorsFull.
QString publicName(const Player& player, const QDate& hoy, bool minorsFull);

// The folder of a category and series under the league's folder: "<categoria>-<serie>".
QString siteFolder(int categoria, const QString& serie);

// The files of a site whose hash differs from the manifest's; the manifest itself never.
QStringList changedFiles(const Files& files, const Manifest& previous);

} // namespace site
