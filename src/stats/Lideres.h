#pragma once

#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "stats/LideresQueries.h"

#include <QStringList>
#include <QVariantList>
#include <vector>

namespace stats {

using league::Seleccion;

// The leaders one run wrote to the work table, as the report reads them (QryTOPLideres): its fields and
// its rows in printing order.
struct LideresCalculados {
    QStringList campos;
    std::vector<QVariantList> filas;
    Minimos minimos; // what the categories with ID 1 and 10 were held to
};

// QryAparienciasPlato of the selection's period: the minimums of the categories with ID 1 and 10.
Minimos minimosDelPeriodo(const login::LeagueContext& league, const Seleccion& s);

// The leaders of the selection's category and period: one query per leader category of the league,
// ranked, written to TopLideresPIVOT, zero rows deleted (BorraCantCero), and read back.
//
// The work table is shared by every user of the league. The queries run first; then, holding the league's
// turn at the table (a named server lock, so two runs never deadlock emptying it), one transaction empties
// it, writes this run's rows and reads back exactly those rows (by their Secuencia, which nobody else can
// change before the commit): a user never prints another's leaders. When a category's
// query fails, the categories before it are written (and nothing is read back) and the error is thrown,
// with the category's name before the server's text. A selection of more than 10 or fewer than 1
// leaders throws reports::SelectionError.
LideresCalculados InsertaTopLideres(const login::LeagueContext& league, const Seleccion& s);

} // namespace stats
