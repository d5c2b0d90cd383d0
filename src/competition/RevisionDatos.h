#pragma once

// The proofing of a series before it is published: every result checked against the lines uploaded for
// its game (the plays of the line score, the players' batting and pitching lines). Each table is read
// once for the whole series; the checks are a function of what was read.

#include "login/LeagueContext.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>

namespace competition {

// The names of the checks, as the rows print them.
namespace revision {
inline const QString CarrerasPizarra = QStringLiteral("Carreras (pizarra)");
inline const QString CarrerasBateo = QStringLiteral("Carreras (bateo)");
inline const QString Hits = QStringLiteral("Hits");
inline const QString Jonrones = QStringLiteral("Jonrones");
inline const QString BasesPorBolas = QStringLiteral("Bases por bolas");
inline const QString Ponches = QStringLiteral("Ponches");
inline const QString Decisiones = QStringLiteral("Decisiones");
inline const QString SinLineas = QStringLiteral("Sin lineas");
} // namespace revision

// A result of the series (Resultados).
struct ResultadoRevisado {
    int numJuego = 0;
    QDateTime fecha;
    std::array<QString, 2> equipos; // team codes: visitor, home club
    std::array<int, 2> carreras{};  // their runs
    bool forfeit = false;
};

// One club's lines in one game (Numeritos), and the home runs its pitchers allowed (PitchersHISTORIAL,
// the pitcher's line of the game's date and time).
struct LineasEquipo {
    QString equipo; // team code of the lines
    QDateTime fecha;
    int bateadores = 0; // lines with a plate appearance or a run
    int lanzadores = 0; // lines with a batter faced
    int carreras = 0, hits = 0, jonrones = 0, basesPorBolas = 0, ponches = 0;
    int hitsPermitidos = 0, jonronesPermitidos = 0, basesPorBolasPermitidas = 0, ponchesPropinados = 0;
    int ganados = 0, perdidos = 0, salvados = 0;
};

// What the checks read for a series.
struct DatosRevision {
    QVector<ResultadoRevisado> resultados; // by game number
    // Lines by game number: [0] the visitor's, [1] the home club's (CodVisHom 1 and 2).
    QHash<int, std::array<LineasEquipo, 2>> lineas;
    // Runs of the plays by game number and batting team.
    QHash<int, QHash<QString, int>> pizarra;
    QHash<QString, QString> nombres; // team code -> name
    QHash<QString, int> categorias;  // team code -> category
};

// One problem: the game, the check, the club it concerns (empty: the game) and the two figures that
// disagree, the one the check expects and the one it found.
struct Problema {
    int numJuego = 0;
    QDateTime fecha;
    QString equipos; // "visitor - home club"
    QString revision;
    QString equipo;
    QString esperado;
    QString encontrado;
    bool operator==(const Problema&) const = default;
};

struct Revision {
    int juegosRevisados = 0;
    QVector<Problema> problemas; // by game number, then in the order of the checks
};

// Reads the whole series: four statements, each table once (Numeritos with the pitchers' lines).
DatosRevision leerRevision(const login::LeagueContext& league, const QString& serie);

// The checks of the games of the category's clubs (every game with categoria 0). A forfeit is not checked. A
// game missing a club's batting or pitching lines reports only that (and its line score); lines of a game
// number without a result are reported by their own.
Revision revisar(const DatosRevision& datos, int categoria);

} // namespace competition
