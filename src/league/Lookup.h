#pragma once

#include "league/Seleccion.h"
#include "login/LeagueContext.h"

#include <QString>
#include <QVector>
#include <stdexcept>

namespace league {

// A selection the league does not have; its text is the message the user reads.
class SelectionError : public std::runtime_error {
public:
    explicit SelectionError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct Categoria {
    int codigo = 0;
    QString descripcion;
};

struct Serie {
    QString codigo; // 2022-01
    QString descripcion;
};

struct Division {
    int codigo = 0;
    QString descripcion;
};

struct Equipo {
    QString codigo;
    QString nombre;
};

// The text a category box shows: the code with at least two digits, a space, the description.
QString textoCategoria(const Categoria& categoria);

// What the report captions print of a category: a space and the description cut at 19 characters.
QString captionCategoria(const QString& descripcion);

// The category number a user typed in a category box ("3", "01 Juvenil" -> 1): its first two characters.
// Throws std::runtime_error when they are not a number.
int categoriaNumero(const QString& tecleado);

QStringList sqlYears();  // the years that have series, newest first
QStringList sqlSeries(); // :Xyear; the series of a year, newest first

// What one league has to choose from (categories, the series of a year, the divisions and teams of a
// category), read on the league's connection at each call, and the checks of a selection against it.
// Each check throws SelectionError with the message the user reads.
class Lookup {
public:
    explicit Lookup(const login::LeagueContext& league) : league_(league) {}

    QVector<Categoria> categorias() const;             // by code
    QVector<Serie> series(const QString& year) const;  // newest first
    QVector<Division> divisiones(int categoria) const; // by code
    QVector<Equipo> equipos(int categoria) const;      // by code

    Categoria categoria(int codigo) const;
    // A series of the league (it is searched among the series of the year its code begins with).
    Serie serie(const QString& codigo) const;
    // A year with at least one series.
    void year(const QString& year) const;
    Division division(int categoria, int codigo) const;
    // A team of any category of the league.
    void equipo(const QString& codigo) const;
    // A team of the category.
    Equipo equipo(int categoria, const QString& codigo) const;

    // A category with a series or, with no series, a year: the selection the statistics page makes by
    // choosing them, with the descriptions of the category and the series.
    Seleccion seleccion(int categoria, const QString& year, const QString& serie) const;
    // The chosen selection with its category and its period (the series, or the year by year) checked and
    // their descriptions read; the rest as chosen.
    Seleccion comprobada(const Seleccion& elegida) const;

private:
    const login::LeagueContext& league_;
};

} // namespace league
