/*
 * Reads everything the site pages of one category and series need into plain value tables, so no
 * query or connection outlives readSite. readSite fills the heading fields, one standings table
 * per division, the leaders, the results with one Game per result row, and the calendar. It then
 * gathers the player codes named by the leaders and box scores and reads those players in batches.
 * Rows and rowsOf copy each query's records so later code can address cells by field name.
 */
#include "site/SiteData.h"

#include "competition/ResultsData.h"
#include "competition/ResultsQueries.h"
#include "competition/StandingData.h"
#include "competition/StandingQueries.h"
#include "league/Lookup.h"
#include "platform/db/Query.h"
#include "reports/ReportTable.h"
#include "schedule/ScheduleQueries.h"
#include "stats/Lideres.h"

#include <QSet>

namespace site {

QVariant Rows::value(int row, const QString& field) const {
    // An unknown field name gives a null QVariant rather than failing, but row itself must lie
    // within 0..size()-1.
    const int column = fields.indexOf(field);
    return column < 0 ? QVariant() : rows[row].value(column);
}

QString Rows::text(int row, const QString& field) const {
    return db::Query::displayText(value(row, field));
}

Rows rowsOf(const db::Query& query) {
    Rows r;
    r.fields = query.fieldNames();
    for (int i = 0; i < query.recordCount(); ++i)
        r.rows.push_back(query.row(i));
    return r;
}

namespace {

// Runs one statement with named parameters on the league's connection and copies its result.
Rows opened(const login::LeagueContext& league, const QStringList& sql, const db::Query::Params& params) {
    db::Query q;
    q.setSql(sql);
    q.setConnection(league.connection);
    q.reopen(params);
    return rowsOf(q);
}

Game readGame(const login::LeagueContext& league, const QString& serie, int numJuego) {
    Game g;
    g.numJuego = numJuego;
    db::Query heading;
    heading.setSql(competition::sqlEncabezadoJuego());
    heading.setConnection(league.connection);
    competition::abrirEncabezadoJuego(heading, serie, numJuego);
    g.heading = rowsOf(heading);
    // The scoreboard is keyed by the team codes the heading has just read, so the heading must be
    // opened first.
    g.pizarra = opened(league, competition::sqlPizarra(),
                       {{QStringLiteral("Xnum_Juego"), numJuego},
                        {QStringLiteral("Xcod_Vis"), heading.text(QStringLiteral("CodigoVis"))},
                        {QStringLiteral("Xcod_Hom"), heading.text(QStringLiteral("CodigoHom"))}});
    // The box score also needs the game's date as yyyy-MM-dd text and the league's number of
    // innings.
    g.boxscore =
        opened(league, competition::sqlBoxscores(),
               {{QStringLiteral("Xnum_Juego"), numJuego},
                {QStringLiteral("CodigoSerie"), serie},
                {QStringLiteral("Xfecha"),
                 heading.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("Xinnings"), league.innings}});
    return g;
}

// Names and birth dates of the players the pages name, a bounded number of codes a statement.
QHash<QString, Player> readPlayers(const login::LeagueContext& league, const QStringList& codes) {
    QHash<QString, Player> players;
    // Example: 1200 codes run three statements of 500, 500 and 200 placeholders. An empty list
    // runs none and returns an empty hash.
    constexpr int perStatement = 500;
    for (int from = 0; from < codes.size(); from += perStatement) {
        const QStringList part = codes.mid(from, perStatement);
        QStringList marks;
        db::Query::Params params;
        for (int i = 0; i < part.size(); ++i) {
            // Placeholders are written ":c0", ":c1" and so on, while the parameters are named
            // without the colon. The codes travel as bound values, not as SQL text.
            marks << QStringLiteral(":c%1").arg(i);
            params.push_back({QStringLiteral("c%1").arg(i), part[i]});
        }
        const Rows rows = opened(league,
                                 {QStringLiteral("Select Codigo, Nombre, Apellidos, Fecha_Nac"),
                                  QStringLiteral("From Jugadores"),
                                  QStringLiteral("Where Codigo in (%1)").arg(marks.join(','))},
                                 params);
        // A code that is not in Jugadores simply has no entry, and the pages then fall back to the
        // name in their own row.
        for (int r = 0; r < rows.size(); ++r)
            players.insert(rows.value(r, QStringLiteral("Codigo")).toString(),
                           {rows.value(r, QStringLiteral("Nombre")).toString().trimmed(),
                            rows.value(r, QStringLiteral("Apellidos")).toString().trimmed(),
                            rows.value(r, QStringLiteral("Fecha_Nac")).toDate()});
    }
    return players;
}

} // namespace

SiteData readSite(const login::LeagueContext& league, const SiteInput& input) {
    SiteData d;
    d.codigoLiga = league.codigoLiga;
    d.nombreLiga = league.nombreLiga;
    d.imagenesWEB = league.imagenesWEB;
    d.categoria = input.categoria;
    d.serie = input.serie;
    d.hoy = input.hoy;
    const league::Lookup lookup(league);
    const league::Seleccion s = lookup.seleccion(input.categoria, {}, input.serie);
    d.descripcionCategoria = s.descripcionCategoria;
    d.descripcionSerie = s.descripcionSerie;

    // One standings query runs per division of the category, in the order lookup.divisiones gives
    // them.
    for (const auto& [codigo, descripcion] : lookup.divisiones(input.categoria)) {
        db::Query standing;
        standing.setSql(competition::sqlStanding());
        standing.setConnection(league.connection);
        competition::parametrosStanding(standing, input.serie, input.categoria, codigo);
        standing.open();
        d.divisiones.push_back({descripcion, rowsOf(standing)});
    }

    const stats::LideresCalculados lideres = stats::InsertaTopLideres(league, s);
    d.lideres.fields = lideres.campos;
    // The leaders come as QVariantList rows and are copied into the same Rows shape as the other
    // tables.
    for (const QVariantList& fila : lideres.filas)
        d.lideres.rows.push_back(QVector<QVariant>(fila.begin(), fila.end()));

    competition::ResultsData results;
    results.recargar(league, input.serie, input.categoria);
    d.resultados = rowsOf(results.QryResultados);
    // Each result row costs three more queries (heading, scoreboard, box score), and juegos keeps
    // the order of resultados.
    for (int r = 0; r < d.resultados.size(); ++r)
        d.juegos.push_back(
            readGame(league, input.serie, d.resultados.value(r, QStringLiteral("NumJuego")).toInt()));

    d.calendario =
        opened(league, schedule::sqlRepCalendario(),
               {{QStringLiteral("Xcategoria"), input.categoria}, {QStringLiteral("Xserie"), input.serie}});

    QStringList codes;
    QSet<QString> seen;
    // Codes are kept in first-seen order with empties and repeats dropped, so each player is asked
    // for once.
    const auto add = [&](const QString& code) {
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    };
    for (int r = 0; r < d.lideres.size(); ++r)
        add(d.lideres.value(r, QStringLiteral("Cod_Jugador")).toString());
    for (const Game& g : d.juegos)
        for (int r = 0; r < g.boxscore.size(); ++r)
            add(g.boxscore.value(r, QStringLiteral("Cod_Jug")).toString());
    d.players = readPlayers(league, codes);
    return d;
}

} // namespace site
