#pragma once

#include "login/DataModulo.h"
#include "login/LeagueChoice.h"

#include <memory>

namespace cli {

// A logged-in user, and optionally a connected league, through the same rules as the dialogs.
class Session {
public:
    explicit Session(const config::Settings& settings);

    TDMtablas& dm() { return dm_; }
    login::LeagueChoice& leagues() { return leagues_; }

    // Each returns false after the system's message has been shown (through the UI interface).
    bool logIn(const QString& userCode, const QString& password);
    bool listLeagues();
    bool connectLeague(const QString& codigoLiga);

private:
    TDMtablas dm_;
    login::LeagueChoice leagues_;
};

} // namespace cli
