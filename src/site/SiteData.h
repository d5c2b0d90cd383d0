#pragma once

#include "login/LeagueContext.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

namespace db {
class Query;
}

namespace site {

// Rows of a query as values: its field names and its rows in order.
struct Rows {
    QStringList fields;
    QVector<QVector<QVariant>> rows;

    int size() const { return int(rows.size()); }
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const; // as the reports show it; empty for NULL
};
Rows rowsOf(const db::Query& query);

// What is published of one category and series.
struct SiteInput {
    int categoria = 0;
    QString serie;
    QDate hoy; // the day of publishing: who is a minor
};

struct Division {
    QString descripcion;
    Rows standing; // the standings by points
};

struct Game {
    int numJuego = 0;
    Rows heading;  // Encabezado, CodigoVis, CodigoHom, EquipoVisitante, EquipoHomeClub, CarVis, CarHom
    Rows pizarra;  // runs per inning
    Rows boxscore; // the player lines
};

// A player as the pages may name him.
struct Player {
    QString nombre;
    QString apellidos;
    QDate nacimiento;
};

// Everything the site shows, read with the queries of the reports; no connection is kept.
struct SiteData {
    QString codigoLiga;
    QString nombreLiga;
    QString imagenesWEB;
    int categoria = 0;
    QString descripcionCategoria;
    QString serie;
    QString descripcionSerie;
    QDate hoy;
    QVector<Division> divisiones;
    Rows lideres;    // the leaders report's rows (TopLideresPIVOT with the category ID)
    Rows resultados; // newest game first
    std::vector<Game> juegos;
    Rows calendario;                // the calendar report's games, by date and time
    QHash<QString, Player> players; // by code: everyone the leaders and box scores name
};

// Reads the site's data of a category and series. Computing the leaders rewrites the league's work table
// of leaders, as the leaders report does. Throws reports::SelectionError for an unknown category or series.
SiteData readSite(const login::LeagueContext& league, const SiteInput& input);

} // namespace site
