#pragma once

#include "platform/db/Query.h"

class TDMtablas;

namespace competition {

// The divisions of the chosen category and the standings of the chosen division.
class StandingData {
public:
    explicit StandingData(TDMtablas& dm);

    db::Query QryDivisiones{QStringLiteral("QryDivisiones")};
    db::Query QryStanding{QStringLiteral("QryStanding")};

    void recargarDivisiones(int categoria);
    // Standings of the current division (none: no rows).
    void recargarStanding(const QString& serie, int categoria);
    int divisionActual() const;

private:
    TDMtablas& dm_;
};

// Sets the series, category and division of a standings query.
void parametrosStanding(db::Query& standing, const QString& serie, int categoria, const QVariant& division);

} // namespace competition
