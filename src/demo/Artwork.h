#pragma once

#include "demo/LeagueModel.h"

#include <QColor>
#include <QString>

namespace demo {

// The demo's own pictures: initials on colours. Needs a QGuiApplication (fonts). Throws db::DbError when
// a file cannot be written.
class Artwork {
public:
    // FotoSilueta.jpg and FotoSilueta.png in folder: the fallback picture of every report.
    static void silhouette(const QString& folder);
    // A square PNG with the league's initials.
    static void leagueLogo(const QString& path, const QString& initials, const QColor& colour);
    // A JPEG logo per team and a JPEG photo per player (code + ".jpg") in folder, leaving out a few of
    // each on purpose so that the silhouette shows; returns the number of files written.
    static int leagueImages(const LeagueModel& model, const QString& folder);
};

} // namespace demo
