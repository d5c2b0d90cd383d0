#pragma once

#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "stats/StatsQueries.h"

class TDMtablas;

namespace stats {

// What the statistics are computed for.
struct Seleccion {
    int categoria = 0;
    QString year;  // four characters
    QString serie; // series code, seven characters
    Vista vista = Vista::Serie;
    int innings = 9; // innings per game of the league, for the ERA
    QString descripcionSerie;
    QString textoCategoria; // the category box's text: code, a space, description
};

// Grid columns (field and heading) of the batting and pitching tables.
QVector<db::GridColumn> columnasBateo();
QVector<db::GridColumn> columnasPicheo();

// The queries of the statistics page, bound to the league connection before each opening.
class StatsData {
public:
    explicit StatsData(TDMtablas& dm);

    db::Query QryCategoriasLiga{QStringLiteral("QryCategoriasLiga")};
    db::Query QryYears{QStringLiteral("QryYears")};
    db::Query QrySeries{QStringLiteral("QrySeries")};
    db::Query QryEst_YearBATEO{QStringLiteral("QryEst_YearBATEO")};
    db::Query QryEst_SerieBATEO{QStringLiteral("QryEst_SerieBATEO")};
    db::Query QryEst_YearPICHEO{QStringLiteral("QryEst_YearPICHEO")};
    db::Query QryEst_SeriePICHEO{QStringLiteral("QryEst_SeriePICHEO")};

    db::Query& bateo(Vista v) { return v == Vista::Ano ? QryEst_YearBATEO : QryEst_SerieBATEO; }
    db::Query& picheo(Vista v) { return v == Vista::Ano ? QryEst_YearPICHEO : QryEst_SeriePICHEO; }

    // Opens the category list unless it is open; returns the box texts of its rows.
    QStringList categorias();
    void recargarYears();
    void recargarSeries(const QString& year);
    // Batting and pitching of a selection. With setCategoria false the queries keep the category
    // number of their last computation.
    void calcular(const Seleccion& s, bool setCategoria = true);

    // A selection as the page would make it by choosing this category and this series (or year): with
    // the category box's text, the series description and the league's innings.
    Seleccion seleccion(int categoria, const QString& year, const QString& serie);

    QString yearActual() const { return QryYears.text(QStringLiteral("year")); }
    QString serieActual() const {
        return QrySeries.isOpen() ? QrySeries.text(QStringLiteral("Serie")) : QString();
    }
    QString descripcionSerieActual() const {
        return QrySeries.isOpen() ? QrySeries.text(QStringLiteral("Descripcion")) : QString();
    }
    int innings() const;

private:
    void reload(db::Query& q, const QList<QPair<QString, QVariant>>& params);
    TDMtablas& dm_;
};

} // namespace stats
