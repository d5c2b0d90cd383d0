/*
 * Builds the statistics page's grid columns and owns its six queries. The constructor gives each
 * query its SQL once; after that only parameters change. preparar binds the period, category and
 * innings on the batting and pitching pair of the selected view, and calcular follows it by
 * reopening that pair on the league's connection. The years and series lists reload on their own,
 * the series list filtered by a year. vaciar closes the four statistics queries and leaves both
 * lists as they are.
 */
#include "stats/StatsData.h"

#include "league/Innings.h"
#include "league/Lookup.h"

namespace stats {

namespace {
// A player with lines of two game types has one row per type; this column tells them apart.
db::GridColumn columnaTipo() {
    return {QStringLiteral("TipoJuego"), QStringLiteral("Tipo"), Qt::AlignCenter};
}
} // namespace

// Fields are the aliases sqlBateo gives its columns, with "Codigo" being Jugadores.Codigo. Every
// column but the name is right-aligned, and "Tipo" comes last, so an export that takes every
// column keeps this order.
QVector<db::GridColumn> columnasBateo() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // "AP" shows the plate appearances and "VB" the at-bats, as the team report prints them.
    QVector<db::GridColumn> columns{{QStringLiteral("Nombre1"), QStringLiteral("Jugador")},
                                    {QStringLiteral("J"), QStringLiteral("J"), right},
                                    {QStringLiteral("VB"), QStringLiteral("AP"), right},
                                    {QStringLiteral("AB"), QStringLiteral("VB"), right}};
    for (const char* f : {"HITS", "H1", "H2", "H3", "HR", "CA", "CE", "TB", "BB", "DB", "SAC", "BR", "K",
                          "AVG", "OBP", "SLG", "Codigo"})
        columns.push_back({QString::fromLatin1(f), QString::fromLatin1(f), right});
    columns.push_back(columnaTipo());
    return columns;
}

// Fields are sqlPicheo's aliases, most with a trailing 1, each paired with its printed heading.
QVector<db::GridColumn> columnasPicheo(config::InningsDisplay innings) {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QVector<db::GridColumn> columns{{QStringLiteral("Nombre1"), QStringLiteral("Jugador")}};
    const QList<QPair<const char*, const char*>> rest{
        {"G1", "J"},    {"IP1", "IP"},       {"TBF1", "TBE"},      {"TAB1", "TBA"}, {"H1", "H"},
        {"R1", "C"},    {"ER1", "CL"},       {"HR1", "HR"},        {"BB1", "BB"},   {"K1", "K"},
        {"HP1", "DB"},  {"ERA", "EFE"},      {"OPPAVG", "OPPAVG"}, {"W1", "G"},     {"L1", "P"},
        {"PCT", "PCT"}, {"Codigo", "Codigo"}};
    for (const auto& [field, heading] : rest)
        columns.push_back({QString::fromLatin1(field), QString::fromLatin1(heading), right});
    // Only the IP1 column gets its text function from textoInnings, so only the innings cell
    // follows the setting; every other cell shows as the query returns it.
    for (db::GridColumn& c : columns)
        if (c.field == QLatin1String("IP1"))
            c.texto = league::textoInnings(innings, db::Query::displayText);
    columns.push_back(columnaTipo());
    return columns;
}

// Both views get their own batting and pitching query, so switching views never rewrites SQL.
StatsData::StatsData() {
    QryYears.setSql(league::sqlYears());
    QrySeries.setSql(league::sqlSeries());
    QryEst_YearBATEO.setSql(sqlBateo(Vista::Ano));
    QryEst_SerieBATEO.setSql(sqlBateo(Vista::Serie));
    QryEst_YearPICHEO.setSql(sqlPicheo(Vista::Ano));
    QryEst_SeriePICHEO.setSql(sqlPicheo(Vista::Serie));
}

namespace {
// The connection is set before the reopen, so each reload runs on the league passed in, even when
// the previous call used another one.
void reload(const login::LeagueContext& league, db::Query& q, const QList<QPair<QString, QVariant>>& params) {
    q.setConnection(league.connection);
    q.reopen(params);
}
} // namespace

void StatsData::recargarYears(const login::LeagueContext& league) {
    reload(league, QryYears, {});
}

// The series list is filtered by :Xyear, so it has to be reloaded whenever the year changes.
void StatsData::recargarSeries(const login::LeagueContext& league, const QString& year) {
    reload(league, QrySeries, {{QStringLiteral("Xyear"), year}});
}

// preparar runs first so the reopens see the new parameters; only the pair of the selected view is
// reopened, and the other pair keeps whatever it last held.
void StatsData::calcular(const login::LeagueContext& league, const Seleccion& s, bool setCategoria) {
    preparar(s, league.innings, setCategoria);
    reload(league, bateo(s.vista), {});
    reload(league, picheo(s.vista), {});
}

void StatsData::preparar(const Seleccion& s, int innings, bool setCategoria) {
    const bool porAno = s.vista == Vista::Ano;
    // By year, :Xyear gets s.year; by series, :Xserie gets s.serie. The parameter of the other
    // view is left as it was.
    const QString periodo = porAno ? QStringLiteral("Xyear") : QStringLiteral("Xserie");
    const QVariant valor = porAno ? s.year : s.serie;
    for (db::Query* q : {&bateo(s.vista), &picheo(s.vista)}) {
        q->setParam(periodo, valor);
        if (setCategoria)
            q->setParam(QStringLiteral("Xcategoria"), s.categoria);
    }
    // Only pitching takes the innings, which scale the ERA column.
    picheo(s.vista).setParam(QStringLiteral("xInnings"), innings);
}

void StatsData::vaciar() {
    for (db::Query* q : {&QryEst_YearBATEO, &QryEst_SerieBATEO, &QryEst_YearPICHEO, &QryEst_SeriePICHEO})
        q->close();
}

} // namespace stats
