/*
 * Holds the two queries behind the Estructura page, along with the SQL and grid columns they use.
 * The constructor sets each query's SQL once and adds the calculated ANOS column, which is filled
 * per record from Fecha_Nac. Each load rebinds its query to the given league's connection and
 * reopens it with its one parameter, so the same object serves whichever league is open. The read
 * helpers return empty strings when a query is closed or empty, or a row is out of range, instead
 * of reading it.
 */
#include "league/EstructuraData.h"

#include "league/Edad.h"

namespace league {

QStringList sqlEquiposLiga() {
    // Codigo, Nombre and NombreCorto, read by equipoActual() and the grid, come from Equipos.*,
    // since no CATEGORIAS column with those names is selected.
    return {QStringLiteral("SELECT Equipos.*,"),
            QStringLiteral("      CATEGORIAS.Descripcion AS Categoria,"),
            QStringLiteral("      CATEGORIAS.Edad_Desde,"),
            QStringLiteral("      CATEGORIAS.Edad_Hasta,"),
            QStringLiteral("      CONCAT(CATEGORIAS.Edad_Desde,' a ',CATEGORIAS.Edad_Hasta) as Rango_Edad"),
            QStringLiteral("      FROM Equipos"),
            QStringLiteral("LEFT JOIN Ligas_Liga on Ligas_Liga .CodigoLiga = Equipos.CodigoLiga"),
            QStringLiteral("LEFT JOIN CATEGORIAS ON CATEGORIAS.Codigo = Equipos.Cod_Categoria"),
            QStringLiteral("Where Equipos.Cod_Categoria =:Xcategoria"),
            QStringLiteral("ORDER BY Equipos.Nombre")};
}

QStringList sqlJugadoresEquipo() {
    // Codigo is selected for codigoJugador() and Fecha_Nac for the ANOS calculation; only rows
    // with Status 'A' are returned.
    return {QStringLiteral("SELECT Jugadores.Codigo, Batea, Tira, Num_Unif,"),
            QStringLiteral("Concat(Jugadores.Apellidos,', ',Jugadores.Nombre) as Nombre_Jugador,"),
            QStringLiteral("Jugadores.Fecha_Nac"),
            QStringLiteral("      FROM Jugadores"),
            QStringLiteral("INNER JOIN Ligas_Liga LIGAS on LIGAS.CodigoLiga = Jugadores.CodigoLiga"),
            QStringLiteral("WHERE Jugadores.Cod_Equipo=:Xcod_Equipo"),
            QStringLiteral("And Jugadores.Status = 'A'"),
            QStringLiteral("ORDER BY Concat(Apellidos,' ',Jugadores.Nombre)")};
}

QVector<db::GridColumn> columnasEquipos() {
    return {{QStringLiteral("Nombre"), QStringLiteral("Nombre del Equipo")},
            {QStringLiteral("NombreCorto"), QStringLiteral("Nombre Abreviado")}};
}

QVector<db::GridColumn> columnasJugadoresEquipo() {
    const auto centre = Qt::AlignCenter;
    // ANOS is not in the SQL: it is the calculated field the constructor adds, so both places must
    // use that exact name.
    return {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
            {QStringLiteral("Nombre_Jugador"), QStringLiteral("Nombre")},
            {QStringLiteral("Fecha_Nac"), QStringLiteral("Fecha Nac.")},
            {QStringLiteral("ANOS"), QStringLiteral("Edad"), centre},
            {QStringLiteral("Batea"), QStringLiteral("Batea"), centre},
            {QStringLiteral("Tira"), QStringLiteral("Tira"), centre},
            {QStringLiteral("Num_Unif"), QStringLiteral("#Unif."), centre}};
}

EstructuraData::EstructuraData() {
    QryEquiposLiga.setSql(sqlEquiposLiga());
    QryJugadoresEquipo.setSql(sqlJugadoresEquipo());
    QryJugadoresEquipo.addCalcField(QStringLiteral("ANOS"));
    QryJugadoresEquipo.calcFields = [this](db::Query& q) {
        const std::optional<int> anos =
            edad(q.value(QStringLiteral("Fecha_Nac")).toDate(), hoy.isValid() ? hoy : QDate::currentDate());
        q.setCalcValue(QStringLiteral("ANOS"), anos ? QVariant(*anos) : QVariant());
    };
}

void EstructuraData::cargarEquipos(const login::LeagueContext& league, int categoria) {
    // The connection is set on every load, so a league switched since the last load is queried on
    // its own connection.
    QryEquiposLiga.setConnection(league.connection);
    QryEquiposLiga.reopen({{QStringLiteral("Xcategoria"), categoria}});
}

void EstructuraData::cargarJugadores(const login::LeagueContext& league, const QString& codigoEquipo) {
    QryJugadoresEquipo.setConnection(league.connection);
    QryJugadoresEquipo.reopen({{QStringLiteral("Xcod_Equipo"), codigoEquipo}});
}

void EstructuraData::vaciarEquipos() {
    QryEquiposLiga.close();
    QryJugadoresEquipo.close();
}

void EstructuraData::cerrar() {
    // The two queries are the only league data this class holds, so closing them drops everything
    // from the old league.
    vaciarEquipos();
}

QString EstructuraData::equipoActual() const {
    // isOpen is checked before isEmpty, so a closed query, as vaciarEquipos() leaves it, gives an
    // empty code without a field being read.
    return QryEquiposLiga.isOpen() && !QryEquiposLiga.isEmpty()
               ? QryEquiposLiga.text(QStringLiteral("Codigo"))
               : QString();
}

QString EstructuraData::codigoJugador(int row) const {
    // The row comes from the grid view, so it is checked against recordCount before value() reads
    // that record.
    if (!QryJugadoresEquipo.isOpen() || row < 0 || row >= QryJugadoresEquipo.recordCount())
        return {};
    return QryJugadoresEquipo.value(row, QStringLiteral("Codigo")).toString();
}

} // namespace league
