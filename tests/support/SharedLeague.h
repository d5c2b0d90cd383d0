#pragma once

#include "login/LeagueContext.h"

#include <memory>

// A league context held the way the main window holds it, for a page or dialog under test.
inline login::LeagueRef shared(const login::LeagueContext& league) {
    return std::make_shared<const login::LeagueContext>(league);
}
