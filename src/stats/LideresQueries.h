#pragma once

// The SQL of the leaders: the qualifying minimums of a period, the leader categories and the query each
// one composes from its fragments, the clean-up of the work table and the report's read of it.

#include "league/Seleccion.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace stats {

using league::Vista;

// A row of Encasillados_TOP: a leader category and the fragments of its query.
struct Encasillado {
    int id = 0;
    QString nombre; // ENCASILLADO
    QString turnos; // PARA_TURNOS
    QString cantidad;
    QString from;
    QString having; // used for ID 1 (plate appearances) and ID 10 (innings) only
    QString orderBy;
    QString tipo;
};

// The qualifying minimums, written as the HAVING fragments receive them.
struct Minimos {
    QString turnos = QStringLiteral("0");
    QString innings = QStringLiteral("0");
};

// The period's parameter: Xserie (a series code) or Xyear (four digits).
QString parametroPeriodo(Vista vista);

// QryAparienciasPlato: half the plate appearances of the batter with most of them in the period, and
// half the innings of the pitcher with most of them plus one; all categories and game types count.
QStringList sqlAparienciasPlato(Vista vista);

// The period condition of the leader queries ("AND ..."), on the CodigoTorneo of the category's
// per-game table, with the period as a parameter.
QString condicionPeriodo(Vista vista);

// Whether a FROM fragment names the per-game lines first, as the leagues write them.
bool lineasPrimero(const QString& from);

QStringList sqlEncasillados();

// A category's query: its fragments inside the frame of player and team columns, the league category
// (:Xcategoria), game type 1, the period, the grouping, the qualifying minimum of ID 1 and 10, the order
// and the limit of `top` rows.
QStringList sqlTopLideres(const Encasillado& e, Vista vista, const Minimos& minimos, int top);

// What a category adds as columns to the one grouped query of its FROM fragment: its turns and quantity
// without their aliases, and for ID 1 and 10 its qualifying condition without "Having", with the minimum.
// None when the fragments are not "EXPR as Turnos," and "EXPR AS Cantidad" (and "Having COND"): such a
// category runs alone.
struct ColumnasEncasillado {
    QString turnos;
    QString cantidad;
    QString condicion; // empty: every player qualifies
};
std::optional<ColumnasEncasillado> columnasEncasillado(const Encasillado& e, const Minimos& minimos);

// The per-player sums of several categories of one FROM fragment in one grouped query, kept in the
// temporary table `tabla`: the frame of sqlTopLideres with columns T<i>, C<i> (turns and quantity) and
// H<i> (qualifies) for the i-th category.
QStringList sqlSumasLideres(const QString& tabla, const QString& from,
                            const QVector<ColumnasEncasillado>& columnas, Vista vista);
// The i-th category's leaders from those sums: the columns of its own query, its order and limit.
QStringList sqlTopDeSumas(const QString& tabla, int i, const Encasillado& e, int top);
QStringList sqlBorraSumasLideres(const QString& tabla);
// The session's SQL mode (Modo), and setting it (:Xmodo): the sums are written to a table, where a strict
// mode would make an error of what a SELECT gives as NULL (a division by zero).
QStringList sqlModoSesion();
QStringList sqlPonModoSesion();
// A mode without what makes writing a table stricter than a SELECT.
QString modoComoSelect(const QString& modo);

// The columns every category's query must yield.
const QStringList& columnasTopLideres();

// The turn of one run at the work table (a named lock of the server, waited for up to 30 s; Turno is 1
// when taken) and its end.
QStringList sqlTurnoTopLideres();
QStringList sqlFinTurnoTopLideres();
QStringList sqlVaciaTopLideres();
QStringList sqlInsertaLider();
// BorraCantCero: a zero leads only in EFECTIVIDAD.
QStringList sqlBorraCantCero();
// QryTOPLideres, limited to the rows of the work table with these Secuencia values.
QStringList sqlTOPLideres(const QVector<qint64>& secuencias);

// A minimum as a plain decimal (46, 45.5): a point, no thousands separator, no exponent, up to 15
// significant digits, whatever the locale; empty is 0.
QString decimalPlano(const QVariant& value);

// Dense ranks of quantities in their printed order: equal to four decimals share a rank
// (10, 9, 9, 7 -> 1, 2, 2, 3). An empty quantity counts as 0.
QVector<int> rangos(const QVector<QVariant>& cantidades);

} // namespace stats
