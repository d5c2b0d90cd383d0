#pragma once

#include "platform/config/Settings.h"

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "platform/export/GridPdf.h"
#include "platform/export/GridValues.h"

#include <QDate>

class QAbstractItemModel;

namespace league {

// The queries of the "Jugadores" page: every player for the search box, the record of one player and his
// batting lines game by game between two days. Each load binds its query to the league it is given.
class JugadoresData {
public:
    db::Query QryJugadoresTODOS{QStringLiteral("QryJugadoresTODOS")};
    db::Query QryJugador{QStringLiteral("QryJugador")};
    db::Query QryDiaXdia{QStringLiteral("QryDiaXdia")};

    JugadoresData();

    QDate hoy; // the day the age is taken on and the page's period ends on; invalid: the current date
    QDate dia() const { return hoy.isValid() ? hoy : QDate::currentDate(); }

    // Every player, active or not, read once per league (an open list is not read again).
    void cargarTodos(const login::LeagueContext& league);
    // The record of one player, with Edad; empty when no player has that code.
    void abrirJugador(const login::LeagueContext& league, const QString& codigo);
    // The player's lines from the start of `desde` to the end of `hasta`, by game date.
    void cargarDiaXdia(const login::LeagueContext& league, const QString& codigo, const QDate& desde,
                       const QDate& hasta);
    // A new league: nothing of the old one is kept.
    void cerrar();

    // The code of the open player; empty when none is open.
    QString jugadorActual() const;

    // Rows of the full list whose name, code or team name contain the text, without regard to case or
    // accents; every row for an empty text.
    QVector<int> buscar(const QString& texto) const;
    bool coincide(int row, const QString& texto) const;

private:
    QStringList claves_; // per row of the full list: name, code and team, folded for the search
};

QStringList sqlJugadoresTODOS();
QStringList sqlJugador(); // :XcodigoJugador
QStringList sqlDiaXdia(); // :Xplayer, :Xfecha1, :Xfecha2

// Text folded for searching: lower case, accents and other marks taken off ("Peña" -> "pena").
QString claveBusqueda(const QString& text);

// Columns of the day-by-day grid, and how its cells show: the rates with two decimals, empty without a
// divisor.
QVector<db::GridColumn> columnasDiaXdia();
QString textoDiaXdia(const QString& field, const QVariant& value);

// Page header and proposed file name of the day-by-day PDF: the player's Nombre1, a space, then
// " ( Numeritos BATEO Dia por Dia)" and ".PDF".
QString tituloDiaXdia(const QString& nombre1);

// What "Exportar PDF" writes, copied from the page: the grid's columns as shown, headed by
// tituloDiaXdia(nombre1), with the installation's footer and maker.
struct DiaXdiaPdf {
    exporting::GridValues grid;
    exporting::GridPdfSettings pdf;
};
DiaXdiaPdf copiaDiaXdia(const QAbstractItemModel& grid, const QList<int>& columnas, const QString& nombre1,
                        const config::Settings& settings);
// Writes it to path, the job's step saying so; the file appears only when complete, and a cancelled job
// (jobs::current()) leaves none. A file that cannot be written throws exporting::ExportError.
void exportarDiaXdia(const DiaXdiaPdf& copia, const QString& path);

} // namespace league
