#pragma once

#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "stats/StatsQueries.h"

namespace stats {

using league::Seleccion;

// Grid columns (field and heading) of the batting and pitching tables; the pitching innings as the
// setting shows them to people.
QVector<db::GridColumn> columnasBateo();
QVector<db::GridColumn> columnasPicheo(config::InningsDisplay innings);

// The queries of the statistics page; each reload binds its query to the league it is given.
class StatsData {
public:
    db::Query QryYears{QStringLiteral("QryYears")};
    db::Query QrySeries{QStringLiteral("QrySeries")};
    db::Query QryEst_YearBATEO{QStringLiteral("QryEst_YearBATEO")};
    db::Query QryEst_SerieBATEO{QStringLiteral("QryEst_SerieBATEO")};
    db::Query QryEst_YearPICHEO{QStringLiteral("QryEst_YearPICHEO")};
    db::Query QryEst_SeriePICHEO{QStringLiteral("QryEst_SeriePICHEO")};

    StatsData();

    db::Query& bateo(Vista v) { return v == Vista::Ano ? QryEst_YearBATEO : QryEst_SerieBATEO; }
    db::Query& picheo(Vista v) { return v == Vista::Ano ? QryEst_YearPICHEO : QryEst_SeriePICHEO; }

    void recargarYears(const login::LeagueContext& league);
    void recargarSeries(const login::LeagueContext& league, const QString& year);
    // Batting and pitching of a selection. With setCategoria false the queries keep the category
    // number of their last computation.
    void calcular(const login::LeagueContext& league, const Seleccion& s, bool setCategoria = true);
    // The same parameters set, nothing opened: for a job that reads both on its own connection.
    void preparar(const Seleccion& s, int innings, bool setCategoria = true);
    // Empties the grids' queries (no league, or nothing to compute).
    void vaciar();

    QString yearActual() const {
        return QryYears.isOpen() ? QryYears.text(QStringLiteral("year")) : QString();
    }
    QString serieActual() const {
        return QrySeries.isOpen() ? QrySeries.text(QStringLiteral("Serie")) : QString();
    }
    QString descripcionSerieActual() const {
        return QrySeries.isOpen() ? QrySeries.text(QStringLiteral("Descripcion")) : QString();
    }
};

} // namespace stats
