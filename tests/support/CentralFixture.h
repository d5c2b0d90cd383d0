#pragma once

#include "login/DataModulo.h"
#include "login/Session.h"
#include "platform/config/Settings.h"
#include "support/Services.h"

#include <memory>

// A central database with users, levels and leagues, and one live league database on the private server.
//   7  "Secreta1"  level 01       - three leagues (assigned out of order), one twice, one missing league
//   8  "bloq"      blocked
//   9  "Nueve"     level ZZ with no row
//   10 ""          empty password, no league
// Leagues: T1 "Beta Liga" (live, logo on the web server), T2 "Alfa Liga" (live, no logo; the same database
// as T1, or a database of its own with ownLeagueForT2), T3 "Gamma Liga" (server down).
struct CentralFixture {
    explicit CentralFixture(bool ownLeagueForT2 = false);

    config::Settings settings() const;
    QString closedPort() const { return closedPort_; }

    std::unique_ptr<testsupport::ScratchDatabase> central;
    std::unique_ptr<testsupport::ScratchDatabase> league;
    std::unique_ptr<testsupport::ScratchDatabase> league2; // T2's, with ownLeagueForT2
    QString aesKey = QStringLiteral("ClaveFija1");

private:
    QString closedPort_;
};

// User 7 logged in and a league connected, through the session the program uses. Fails the test (throws)
// when either step is refused.
struct OpenSession {
    explicit OpenSession(const config::Settings& settings, const QString& codigoLiga = QStringLiteral("T1"));
    TDMtablas dm;
    login::Session session;
};

// A server address that refuses connections, held for the program's life so that nothing else listens there.
QString closedServer();
