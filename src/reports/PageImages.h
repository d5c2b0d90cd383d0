#pragma once

#include "login/LeagueContext.h"
#include "reports/WebImages.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

namespace reports {

// The pictures of a page of the main window (the team logo of the structure page, the photo and the logo
// of the players page). Each location is fetched once while the page shows one league, in the
// background: the page goes on at once and a picture shows when it comes. A slot (one picture box of the
// page) shows what was asked for it last: the answer to an earlier ask, say for a team no longer
// selected, is dropped.
class PageImages {
public:
    // Forgets the league before: its pictures, and the answers still on their way.
    void abrirLiga(const login::LeagueContext& league);

    // Where the pictures are; null before the first league.
    const WebImages* images() const { return images_ ? &*images_ : nullptr; }

    // deliver runs on this thread with the picture at location, the silhouette when it fails, or a null
    // image when neither comes: at once when the answer is known, otherwise when it comes and only if
    // nothing else was asked for slot meanwhile. Nothing happens before a league. A location (or
    // silhouette) that got no answer before is asked again: an outage does not last the session.
    void show(const QString& slot, const QString& location, net::ImageKind kind,
              std::function<void(const QImage&)> deliver);
    // Drops the answer slot still waits for (the page shows no picture there any more).
    void cancel(const QString& slot);
    // Forgets the picture at location (uploaded anew): the next show asks the server again.
    void forget(const QString& location, net::ImageKind kind = net::ImageKind::Jpeg);

private:
    struct Asks {
        QHash<QString, quint64> latest; // slot -> its last ask
        quint64 count = 0;
    };
    std::optional<WebImages> images_;
    std::shared_ptr<Asks> asks_ = std::make_shared<Asks>(); // answers hold it weakly: none outlives us
};

} // namespace reports
