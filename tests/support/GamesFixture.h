#pragma once

#include "support/CentralFixture.h"

// What the games-per-league report reads, over a central database whose T1 and T2 have league databases
// of their own:
//   T1 "Beta Liga"  Dolar (US), partner 13 "Gina Mora" with 0.25, fee 3; games uploaded at
//                   2024-04-30 23:59:59, 2024-05-01 00:00:00, eight in mid-May, 2024-05-31 23:59:59 and
//                   2024-06-01 00:00:00 (ten in May)
//   T2 "Alfa Liga"  Peso dominicano (DO), no partner, fee 1250.50; four games in May
// Users: 11 "Eva Soto" ("Once11": T1 and T2), 12 "Fabio Luna" ("Doce12": T1 assigned twice).
struct GamesFixture : CentralFixture {
    GamesFixture();
};
