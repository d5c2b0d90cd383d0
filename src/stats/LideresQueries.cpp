/*
 * Builds the SQL of the leader computation as lists of fragments that stats::InsertaTopLideres
 * runs, plus the two helpers that format the minimums and rank the quantities. marco frames every
 * category query, and sqlTopLideres completes it for one category run alone. For categories that
 * share a FROM fragment, columnasEncasillado strips each category's aliases, sqlSumasLideres puts
 * them all into one temporary table as columns T<i>, C<i> and H<i>, and sqlTopDeSumas ranks each
 * category from that table. The work-table statements share a lock name that the server builds
 * from DATABASE(), so each league database gets its own lock.
 */
#include "stats/LideresQueries.h"

#include <QRegularExpression>
#include <cmath>

namespace stats {

namespace {
// One lock name per league database (at most 64 characters).
const QString NombreTurno = QStringLiteral("LEFT(CONCAT('KELMARO.TopLideresPIVOT.', DATABASE()), 64)");
// The literal holds quote, comma, space, quote, so inside CONCAT it becomes an SQL string
// argument: surnames Perez and name Juan give "Perez, Juan".
const QString Separador = QStringLiteral("', '"); // between surnames and given names, as an SQL string

// The minimums read every line of the period, by series or by year through the index on the code.
QString filtroPeriodo(Vista vista, const QString& tabla) {
    // The column is qualified with the table, so the condition nested in sqlAparienciasPlato's
    // subquery names its own table's CodigoTorneo.
    return vista == Vista::Serie
               ? QStringLiteral("%1.CodigoTorneo = :Xserie").arg(tabla)
               : league::condicionYear(tabla + QStringLiteral(".CodigoTorneo"), QStringLiteral("Xyear"));
}

// The same text appears in the SELECT list and in the GROUP BY, so the grouped expression matches
// the selected one.
const QString NombreJugador =
    QStringLiteral("CONCAT(Jugadores.Apellidos, ") + Separador + QStringLiteral(",Jugadores.Nombre)");

// The frame of a category's query around its columns: player and team columns first, then `columnas`,
// the FROM fragment and the conditions, up to the grouping.
QStringList marco(const QString& from, const QStringList& columnas, Vista vista) {
    // The league's fragments name the lines first: held to that order (STRAIGHT_JOIN) the server reads the
    // period's lines through their index instead of each player's whole history.
    QStringList sql{QStringLiteral(" Select %1  ")
                            .arg(lineasPrimero(from) ? QStringLiteral("STRAIGHT_JOIN") : QString()) +
                        NombreJugador + QStringLiteral(" as Nombre, Equipos.Codigo, "),
                    QStringLiteral(" Equipos.Nombre as Equipo, Jugadores.Codigo as CodigoJugador,")};
    // The conditions follow the FROM fragment directly with " and", so the fragment must end
    // inside a WHERE clause. The last item of `columnas` must not end in a comma.
    sql << columnas << from << QStringLiteral(" and Jugadores.Cod_Equipo = Equipos.Codigo ")
        << QStringLiteral(" and Equipos.Cod_Categoria = :Xcategoria")
        << QStringLiteral(" and TipoJuego = '1'")
        << condicionPeriodo(vista)
        // The player's code too: two players of one club with the same name are two leaders.
        << QStringLiteral(" Group By ") + NombreJugador + QStringLiteral(",Equipos.Nombre,Jugadores.Codigo");
    // The result ends at GROUP BY; callers append HAVING, ORDER BY and LIMIT, or wrap it in CREATE
    // TEMPORARY TABLE.
    return sql;
}

// The one expression of a fragment "EXPR as Alias" (`coma`: followed by a comma); empty when it is not
// of that form.
QString expresion(const QString& fragmento, const QString& alias, bool coma) {
    // The alias and the optional comma are anchored at the end, and the lazy capture takes
    // everything before them: "sum(H) as Turnos," with alias Turnos and a comma gives "sum(H)".
    const QRegularExpression re(QStringLiteral("^\\s*(.+?)\\s+as\\s+%1\\s*%2\\s*$")
                                    .arg(alias, coma ? QStringLiteral(",") : QString()),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(fragmento);
    return m.hasMatch() ? m.captured(1) : QString();
}

// For example, ("T", 2) gives "T2", the name a category's sums column has in the temporary table.
QString columnaSuma(const QString& letra, int i) {
    return letra + QString::number(i);
}

} // namespace

QString parametroPeriodo(Vista vista) {
    return vista == Vista::Serie ? QStringLiteral("Xserie") : QStringLiteral("Xyear");
}

// Without lines in the period the query yields no row, and minimosDelPeriodo keeps both minimums
// at "0". For example, 92 plate appearances give 46, and 89 innings give 44.5 + 1 = 45.5.
QStringList sqlAparienciasPlato(Vista vista) {
    return {QStringLiteral(" Select Player,sum(PA)/2 as Turnos, "),
            QStringLiteral(" (Select (sum(IP)/2)+1 as Innings"),
            QStringLiteral(" From PitchersHISTORIAL"),
            QStringLiteral(" where ") + filtroPeriodo(vista, QStringLiteral("PitchersHISTORIAL")),
            QStringLiteral("GROUP BY Player"),
            QStringLiteral(" ORDER BY Innings DESC"),
            QStringLiteral(" limit 1) as Innings"),
            QStringLiteral(" From BattersHISTORIAL"),
            QStringLiteral(" where ") + filtroPeriodo(vista, QStringLiteral("BattersHISTORIAL")),
            QStringLiteral(" GROUP BY Player "),
            QStringLiteral(" ORDER BY turnos DESC "),
            QStringLiteral(" limit 1 ")};
}

// Unlike filtroPeriodo, the column is unqualified, so it resolves in whichever table of the
// category's FROM fragment has CodigoTorneo.
QString condicionPeriodo(Vista vista) {
    return vista == Vista::Serie
               ? QStringLiteral("AND CodigoTorneo = :Xserie")
               : QStringLiteral("AND ") +
                     league::condicionYear(QStringLiteral("CodigoTorneo"), QStringLiteral("Xyear"));
}

// "FROM BattersHISTORIAL ..." or "from `PitchersHISTORIAL` ..." matches, case aside. A fragment
// that starts with any other table does not, and its query runs without STRAIGHT_JOIN.
bool lineasPrimero(const QString& from) {
    static const QRegularExpression re(QStringLiteral("^\\s*from\\s+`?\\w+historial\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(from).hasMatch();
}

QStringList sqlEncasillados() {
    return {QStringLiteral("SELECT * from Encasillados_TOP"), QStringLiteral("ORDER BY ID")};
}

QStringList sqlTopLideres(const Encasillado& e, Vista vista, const Minimos& minimos, int top) {
    QStringList sql = marco(e.from, {e.turnos, e.cantidad}, vista);
    // The HAVING fragment is followed by a space and the minimum as text, so the fragment must end
    // where a number can complete it.
    if (e.id == 1)
        sql << e.having + QLatin1Char(' ') + minimos.turnos;
    if (e.id == 10)
        sql << e.having + QLatin1Char(' ') + minimos.innings;
    sql << e.orderBy << QStringLiteral(" Limit ") + QString::number(top);
    return sql;
}

std::optional<ColumnasEncasillado> columnasEncasillado(const Encasillado& e, const Minimos& minimos) {
    ColumnasEncasillado c{expresion(e.turnos, QStringLiteral("Turnos"), true),
                          expresion(e.cantidad, QStringLiteral("Cantidad"), false),
                          {}};
    // If either fragment lacks the expected alias, the category is left out of the grouped sums
    // and runs its own query.
    if (c.turnos.isEmpty() || c.cantidad.isEmpty())
        return std::nullopt;
    if (e.id == 1 || e.id == 10) {
        static const QRegularExpression having(QStringLiteral("^\\s*having\\s+(.+?)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = having.match(e.having);
        if (!m.hasMatch())
            return std::nullopt;
        // The minimum is built into the condition here, so the grouped query stores for each
        // player whether they qualify, rather than filtering the rows.
        c.condicion = m.captured(1) + QLatin1Char(' ') + (e.id == 1 ? minimos.turnos : minimos.innings);
    }
    return c;
}

QStringList sqlSumasLideres(const QString& tabla, const QString& from,
                            const QVector<ColumnasEncasillado>& columnas, Vista vista) {
    QStringList lista;
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnasEncasillado& c = columnas[i];
        // Each category adds three columns. Only the last H column has no trailing comma, because
        // marco puts the FROM fragment right after the columns.
        lista << QStringLiteral("(%1) AS %2,").arg(c.turnos, columnaSuma(QStringLiteral("T"), i))
              << QStringLiteral("(%1) AS %2,").arg(c.cantidad, columnaSuma(QStringLiteral("C"), i))
              << QStringLiteral("(%1) AS %2%3")
                     .arg(c.condicion.isEmpty() ? QStringLiteral("1") : c.condicion,
                          columnaSuma(QStringLiteral("H"), i),
                          i + 1 < columnas.size() ? QStringLiteral(",") : QString());
    }
    // CREATE TEMPORARY TABLE followed by the SELECT makes a table visible only to this connection,
    // which is why each run can use the same name.
    return QStringList{QStringLiteral("CREATE TEMPORARY TABLE ") + tabla} + marco(from, lista, vista);
}

// The category's own ORDER BY runs against these six columns only. When the ORDER BY names
// anything else the query fails, and SumasLideres::lideres falls back to the category's own query.
QStringList sqlTopDeSumas(const QString& tabla, int i, const Encasillado& e, int top) {
    return {QStringLiteral("Select Nombre, Codigo, Equipo, CodigoJugador, %1 AS Turnos, %2 AS Cantidad")
                .arg(columnaSuma(QStringLiteral("T"), i), columnaSuma(QStringLiteral("C"), i)),
            QStringLiteral("From ") + tabla, QStringLiteral("Where ") + columnaSuma(QStringLiteral("H"), i),
            e.orderBy, QStringLiteral(" Limit ") + QString::number(top)};
}

QStringList sqlBorraSumasLideres(const QString& tabla) {
    return {QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabla};
}

QStringList sqlModoSesion() {
    return {QStringLiteral("SELECT @@SESSION.sql_mode AS Modo")};
}

QStringList sqlPonModoSesion() {
    return {QStringLiteral("SET SESSION sql_mode = :Xmodo")};
}

// For example, "STRICT_TRANS_TABLES,NO_ZERO_DATE" gives "NO_ZERO_DATE". Empty parts are skipped,
// and names are trimmed and compared without case.
QString modoComoSelect(const QString& modo) {
    static const QStringList estrictos{
        QStringLiteral("STRICT_TRANS_TABLES"), QStringLiteral("STRICT_ALL_TABLES"),
        QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO"), QStringLiteral("TRADITIONAL")};
    QStringList kept;
    for (const QString& m : modo.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!estrictos.contains(m.trimmed(), Qt::CaseInsensitive))
            kept << m.trimmed();
    return kept.join(QLatin1Char(','));
}

const QStringList& columnasTopLideres() {
    static const QStringList columns{QStringLiteral("Nombre"), QStringLiteral("Codigo"),
                                     QStringLiteral("Equipo"), QStringLiteral("CodigoJugador"),
                                     QStringLiteral("Turnos"), QStringLiteral("Cantidad")};
    return columns;
}

QStringList sqlTurnoTopLideres() {
    // GET_LOCK waits up to 30 seconds and gives 1 when the lock is taken. TurnoTopLideres treats
    // any other value as another user holding the turn.
    return {QStringLiteral("SELECT GET_LOCK(") + NombreTurno + QStringLiteral(", 30) AS Turno")};
}

QStringList sqlFinTurnoTopLideres() {
    return {QStringLiteral("DO RELEASE_LOCK(") + NombreTurno + QStringLiteral(")")};
}

QStringList sqlVaciaTopLideres() {
    return {QStringLiteral("Delete from TopLideresPIVOT")};
}

QStringList sqlInsertaLider() {
    return {
        QStringLiteral("INSERT INTO TopLideresPIVOT"),
        QStringLiteral(" (`Rank`, Jugador, Cod_Jugador, Equipo, Cod_Equipo, EnCasillado, Cantidad, "
                       "Bateo_Picheo)"),
        QStringLiteral(" VALUES (:XRank, :XJugador, :XCod_Jugador, :XEquipo, :XCod_Equipo, :XEnCasillado, "
                       ":XCantidad, :XBateo_Picheo)")};
}

QStringList sqlBorraCantCero() {
    // EFECTIVIDAD keeps its zero rows, since a zero there is a real value that can lead.
    return {QStringLiteral("Delete from TopLideresPIVOT"),
            QStringLiteral("Where Cantidad = 0 and Encasillado <> 'EFECTIVIDAD'")};
}

// The keys are joined into IN (...). InsertaTopLideres calls this only when at least one row was
// inserted.
QStringList sqlTOPLideres(const QVector<qint64>& secuencias) {
    QStringList keys;
    for (qint64 s : secuencias)
        keys << QString::number(s);
    return {QStringLiteral("Select TopLideresPIVOT.* , Encasillados_TOP.ID"),
            QStringLiteral("FROM TopLideresPIVOT"),
            QStringLiteral(
                "INNER JOIN Encasillados_TOP ON Encasillados_TOP.ENCASILLADO= TopLideresPIVOT.EnCasillado"),
            QStringLiteral("WHERE TopLideresPIVOT.Secuencia IN (%1)").arg(keys.join(QLatin1Char(','))),
            // Ties keep the order the category's query gave them.
            QStringLiteral("ORDER BY Encasillados_TOP.ID, TopLideresPIVOT.`Rank`, Cantidad desc, "
                           "TopLideresPIVOT.Secuencia")};
}

QString decimalPlano(const QVariant& value) {
    bool ok = false;
    // A null value, a value that does not convert, or a value that is not finite gives "0".
    const double d = value.isNull() ? 0 : value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return QStringLiteral("0");
    QString text = QString::number(d, 'g', 15); // QString::number ignores the locale
    // 'g' switches to an exponent for very small or very large values. For example, 1e-7 becomes
    // "0.000000100000000" in 'f' format, and trimming the zeros leaves "0.0000001".
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(d, 'f', 15);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QVector<int> rangos(const QVector<QVariant>& cantidades) {
    QVector<int> ranks;
    qint64 anterior = 0;
    for (const QVariant& c : cantidades) {
        // Quantities are compared after scaling to four decimals and rounding. For example, 0.3335
        // and 0.33349 both give 3335 and share a rank.
        const qint64 actual = std::llround((c.isNull() ? 0.0 : c.toDouble()) * 10000);
        // The first quantity is always rank 1, and each change from the previous quantity adds
        // one. Only neighbours are compared, so the input must already be in the query's order.
        ranks << (ranks.isEmpty() ? 1 : ranks.last() + (actual != anterior ? 1 : 0));
        anterior = actual;
    }
    return ranks;
}

} // namespace stats
