#pragma once

#include "platform/config/Settings.h"

#include <QString>

namespace db {
class Connection;
}

namespace login {

// The connected league as the features see it: its database connection and the values of its central
// record. Data classes and report forms take this value instead of reaching into the data module.
struct LeagueContext {
    db::Connection* connection = nullptr; // the league database (LIGA_CONNETION)
    QString codigoLiga;                   // central league code, also the logo's file name
    QString nombreLiga;                   // as the header shows it
    QString imagenesWEB;                  // the league's image folder on the web server
    int innings = 9;                      // Innings_EFE: innings per game, the ERA's base
    config::Settings settings;

    db::Connection& league() const { return *connection; }
};

} // namespace login
