#pragma once

#include "platform/config/Settings.h"
#include "support/Services.h"

#include <memory>

// A central database with users, levels and leagues, and one live league database on the private server.
//   7  "Secreta1"  level 01       - three leagues (assigned out of order), one twice, one missing league
//   8  "bloq"      blocked
//   9  "Nueve"     level ZZ with no row
//   10 ""          empty password, no league
// Leagues: T1 "Beta Liga" (live, logo on the web server), T2 "Alfa Liga" (live, same database, no logo),
// T3 "Gamma Liga" (server down).
struct CentralFixture {
    CentralFixture();

    config::Settings settings() const;
    QString closedPort() const { return closedPort_; }

    std::unique_ptr<testsupport::ScratchDatabase> central;
    std::unique_ptr<testsupport::ScratchDatabase> league;
    QString aesKey = QStringLiteral("ClaveFija1");

private:
    QString closedPort_;
};

// A server address on which nothing listens.
QString closedServer();
