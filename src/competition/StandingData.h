#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"

namespace competition {

// The divisions of the chosen category and the standings of the chosen division.
class StandingData {
public:
    StandingData();

    db::Query QryDivisiones{QStringLiteral("QryDivisiones")};
    db::Query QryStanding{QStringLiteral("QryStanding")};

    void recargarDivisiones(const login::LeagueContext& league, int categoria);
    // Standings of the current division (none: no rows).
    void recargarStanding(const login::LeagueContext& league, const QString& serie, int categoria);
    int divisionActual() const; // 0 when there is none

    // The same reads as statements with their values, for a job's own connection.
    db::Query consultaDivisiones(int categoria) const;
    // Of the current division.
    db::Query consultaStanding(const QString& serie, int categoria) const;

private:
    QVariant divisionElegida() const; // null when there is none
};

// The code of the first division read (null when none): the one the divisions grid stands on.
QVariant primeraDivision(const db::Query::Rows& divisiones);

// Sets the series, category and division of a standings query.
void parametrosStanding(db::Query& standing, const QString& serie, int categoria, const QVariant& division);

} // namespace competition
