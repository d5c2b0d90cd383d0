#pragma once

#include "platform/config/Settings.h"
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace login {

// The connected league as the features see it: the values of its central record read when it was
// connected, and what it takes to reach its database. Data classes and report forms take this value
// instead of reaching into the data module. The main window owns the current one (see LeagueRef).
struct LeagueContext {
    // The window's connection to this league, valid while this context is the window's league: a league
    // change closes every page and dialog that holds the old context before the new league is shown.
    db::Connection* connection = nullptr;
    db::ConnectionSettings conexion; // the league database's parameters, for a connection of a job's own
    QString codigoLiga;              // central league code, also the logo's file name
    QString nombreLiga;              // as the header shows it
    QString imagenesWEB;             // the league's image folder on the web server
    int innings = 9;                 // Innings_EFE: innings per game, the ERA's base
    config::Settings settings;

    db::Connection& league() const { return *connection; }

    // A connection of its own to this league, open (for work that must not share the window's).
    // Throws the server's error.
    std::unique_ptr<db::Connection> abrirConexion(const QString& name) const;
};

// The one league context in use: the main window holds it, pages and dialogs refer to it, none copies it.
using LeagueRef = std::shared_ptr<const LeagueContext>;

} // namespace login
