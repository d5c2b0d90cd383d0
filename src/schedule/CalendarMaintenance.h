#pragma once

#include "league/Lookup.h"
#include "login/LeagueContext.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace schedule {

// One game of the calendar as the maintenance dialog edits it.
struct JuegoCalendario {
    QVariant id; // null: not stored yet
    QString serie;
    int categoria = 0;
    QDate fecha; // invalid: not given
    QTime hora;  // invalid: not given
    QString codVis;
    QString codHom;
    QString estadio;
    bool suspendido = false;
    QString nota;

    bool operator==(const JuegoCalendario&) const = default;
};

// The widths of the text columns the dialog writes.
inline constexpr int MaxEstadio = 30;
inline constexpr int MaxNota = 100;

// The first reason the game cannot be stored, as the user reads it; empty when it can be.
QString validarJuego(const JuegoCalendario& juego);

// Stores a game in one statement: an INSERT for a new game, an UPDATE of its row otherwise; returns its
// ID. Throws ScheduleError for a game that validarJuego refuses (nothing is written) and db::DbError when
// the server refuses it.
QVariant grabarJuego(db::Connection& connection, const JuegoCalendario& juego);

// What a store leaves: the game's ID and the series' games read after it.
struct Grabado {
    QVariant id;
    db::Query::Rows juegos;
};

// Stores the game and reads the series' games again (juegos: the statement of that read) as one
// transaction on connection: a store that fails or is cancelled before its commit leaves nothing written.
Grabado grabarYLeer(db::Connection& connection, const JuegoCalendario& juego, const db::Query& juegos);

// Which tool bar buttons an action ("Agregar", "Editar", "Grabar", "Cancelar") leaves enabled.
struct Botones {
    bool guardar = false;
    bool cancelar = false;
    bool editar = true;
    bool nuevo = true;
    bool operator==(const Botones&) const = default;
};
Botones ControlBotones(const QString& accion);

// The calendar maintenance without its windows: the games of one series in every category, the teams
// of one category for the team lists, the game being added or edited and the rules for storing it.
class CalendarioMant {
public:
    enum class Estado { Navegando, Agregando, Editando };

    CalendarioMant();

    db::Query Tcalendario{QStringLiteral("Tcalendario")}; // the series' games, by date
    QVector<league::Equipo> equipos;                      // of the category, for both team lists

    // Reads the teams of the category and the series' games, and goes to the last game.
    void abrir(const login::LeagueContext& league, int categoria, const QString& serie);
    // Closes everything; a game being added or edited is discarded.
    void cerrar();

    Estado estado() const { return estado_; }
    bool editando() const { return estado_ != Estado::Navegando; }
    int categoria() const { return categoria_; }
    const QString& serie() const { return serie_; }

    // The game being added or edited; while browsing, the current game.
    JuegoCalendario registro() const;
    // The game on the current row (an empty game of the series and category when there is none).
    JuegoCalendario actual() const;
    // A new game: the day and the time to the minute of `ahora`, the series and category, not suspended.
    JuegoCalendario nuevo(const QDateTime& ahora) const;

    void agregar(const QDateTime& ahora = QDateTime::currentDateTime());
    // Edits the current game; with no game in the series it starts a new one as agregar() does. While
    // adding or editing it changes nothing.
    void editar(const QDateTime& ahora = QDateTime::currentDateTime());
    // Stores the game read from the editors (of the game being added or edited), reads the series again and
    // goes to the stored game. Throws when the game is refused or the server fails; the game stays being
    // added or edited then, so it can be corrected and stored again.
    void grabar(const JuegoCalendario& juego);
    // The same in two halves, for a store on another connection (a job's): the game to store (the
    // editors' values over what they do not change) and the read of the series' games; then what the
    // store left, taken back. A refused or failed store takes nothing back: the game stays being edited.
    JuegoCalendario aGrabar(const JuegoCalendario& juego) const;
    db::Query consultaJuegos() const;
    void grabado(Grabado hecho);
    void cancelar();

    // Browsing: goes to a row of Tcalendario.
    void irA(int row);
    // The first row from `desde` on (going round to the top) whose date, time, teams, stadium or note
    // contains the text, in any case; -1 when none does.
    int buscar(const QString& texto, int desde) const;

private:
    void leerJuegos();

    db::Connection* connection_ = nullptr; // the league's, set by abrir
    int categoria_ = 0;
    QString serie_;
    Estado estado_ = Estado::Navegando;
    JuegoCalendario registro_;
};

} // namespace schedule
