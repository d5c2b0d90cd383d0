#pragma once

#include "login/LeagueContext.h"
#include "platform/report/Document.h"

#include <functional>

namespace reports {

// Makes a report's pages for a league, on the connection its context carries.
using MakePages = std::function<report::Document(const login::LeagueContext& league)>;

// How the program runs a report of a page (its key, e.g. "Estructura") and previews its pages: as a job,
// off the window's thread, on a connection of its own. make must hold values only: it runs on the job's
// thread.
using ShowReport =
    std::function<void(const QString& page, const login::LeagueContext& league, MakePages make)>;

// Runs make through show; without one (a page on its own, in tests), here and now, then previews the
// pages (a report of no rows shows nothing).
void verPaginas(const ShowReport& show, const QString& page, const login::LeagueContext& league,
                MakePages make);

} // namespace reports
