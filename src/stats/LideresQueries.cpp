#include "stats/LideresQueries.h"

#include <QRegularExpression>
#include <cmath>

namespace stats {

namespace {
// One lock name per league database (at most 64 characters).
const QString NombreTurno = QStringLiteral("LEFT(CONCAT('KELMARO.TopLideresPIVOT.', DATABASE()), 64)");
const QString Separador = QStringLiteral("', '"); // between surnames and given names, as an SQL string

// The minimums read every line of the period: by year, the LIKE on the code's beginning lets the server
// range over its index instead of reading the whole table (Left alone cannot); Left keeps the meaning.
QString filtroPeriodo(Vista vista, const QString& tabla) {
    return vista == Vista::Serie
               ? QStringLiteral("%1.CodigoTorneo = :Xserie").arg(tabla)
               : QStringLiteral(
                     "%1.CodigoTorneo LIKE CONCAT(:Xyear, '%') and Left(%1.CodigoTorneo,4) = :Xyear")
                     .arg(tabla);
}
} // namespace

bool cantidadEnInnings(const Encasillado& e) {
    static const QRegularExpression sumaDeInnings(
        QStringLiteral(
            R"(^\s*(round\s*\(\s*)?sum\s*\(\s*(\w+\.)?IP\s*\)\s*(,\s*\d+\s*\))?\s*as\s+Cantidad\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return sumaDeInnings.match(e.cantidad).hasMatch();
}

QString parametroPeriodo(Vista vista) {
    return vista == Vista::Serie ? QStringLiteral("Xserie") : QStringLiteral("Xyear");
}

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

QString condicionPeriodo(Vista vista) {
    return vista == Vista::Serie ? QStringLiteral("AND CodigoTorneo = :Xserie")
                                 : QStringLiteral("AND Left(CodigoTorneo,4) = :Xyear");
}

QStringList sqlEncasillados() {
    return {QStringLiteral("SELECT * from Encasillados_TOP"), QStringLiteral("ORDER BY ID")};
}

QStringList sqlTopLideres(const Encasillado& e, Vista vista, const Minimos& minimos, int top) {
    QStringList sql{QStringLiteral(" Select   CONCAT(Jugadores.Apellidos, ") + Separador +
                        QStringLiteral(",Jugadores.Nombre) as Nombre, Equipos.Codigo, "),
                    QStringLiteral(" Equipos.Nombre as Equipo, Jugadores.Codigo as CodigoJugador,"), e.turnos,
                    e.cantidad, e.from, QStringLiteral(" and Jugadores.Cod_Equipo = Equipos.Codigo "),
                    QStringLiteral(" and Equipos.Cod_Categoria = :Xcategoria"),
                    QStringLiteral(" and TipoJuego = '1'"), condicionPeriodo(vista),
                    // The player's code too: two players of one club with the same name are two leaders.
                    QStringLiteral(" Group By CONCAT(Jugadores.Apellidos, ") + Separador +
                        QStringLiteral(",Jugadores.Nombre),Equipos.Nombre,Jugadores.Codigo")};
    if (e.id == 1)
        sql << e.having + QLatin1Char(' ') + minimos.turnos;
    if (e.id == 10)
        sql << e.having + QLatin1Char(' ') + minimos.innings;
    sql << e.orderBy << QStringLiteral(" Limit ") + QString::number(top);
    return sql;
}

const QStringList& columnasTopLideres() {
    static const QStringList columns{QStringLiteral("Nombre"), QStringLiteral("Codigo"),
                                     QStringLiteral("Equipo"), QStringLiteral("CodigoJugador"),
                                     QStringLiteral("Turnos"), QStringLiteral("Cantidad")};
    return columns;
}

QStringList sqlTurnoTopLideres() {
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
    return {QStringLiteral("Delete from TopLideresPIVOT"),
            QStringLiteral("Where Cantidad = 0 and Encasillado <> 'EFECTIVIDAD'")};
}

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
    const double d = value.isNull() ? 0 : value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return QStringLiteral("0");
    QString text = QString::number(d, 'g', 15); // QString::number ignores the locale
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
        const qint64 actual = std::llround((c.isNull() ? 0.0 : c.toDouble()) * 10000);
        ranks << (ranks.isEmpty() ? 1 : ranks.last() + (actual != anterior ? 1 : 0));
        anterior = actual;
    }
    return ranks;
}

} // namespace stats
