/*
 * Builds the SQL of the day's MVP report and of the months' MVP report as lists of lines. Batters
 * and pitchers are each scored by a shared points expression and united into one result. Both
 * queries group per player and also by game type and by the first four characters of the
 * tournament code, so one player may yield several rows.
 */
#include "competition/MvpQueries.h"

namespace competition {

namespace {

// Points of a batting line and of a pitching line; a missing HP counts 0, the pitching total is rounded.
const QString PuntosBateo = QStringLiteral("SUM(R+H+(H2*2)+(H3*3)+(HR*4)+RBI+SF+HB+BB+(SB*2)-K)");
// Worked pitching line: IP 6, K 5, W 1, BB 2, ER 2, H 5, with no HP, shutout or complete game,
// gives 18 + 5 + 10 - 2 - 2 - 5 = 24.
const QString PuntosPicheo =
    QStringLiteral("ROUND(SUM((SHO*10+(CG*10))+(IP*3)+K+(W*10)  -  (L*5)-BB-ifnull(HP,0)-ER-H))");
// Used both in the select list and in Group by, so the grouped name matches the one shown.
const QString NombreCompleto = QStringLiteral("CONCAT(Jugadores.Nombre,' ',Jugadores.Apellidos)");

} // namespace

// Both reports join in the order written (STRAIGHT_JOIN): from the day's or the year's lines through the
// index on the date, never from every player through his whole history.
QStringList sqlMVP() {
    // Worked batting line: R 1, H 2, one double, RBI 1, BB 1 and K 1 gives 1 + 2 + 2 + 1 + 1 - 1 =
    // 6. The date window runs from :Xfecha up to the next day, excluded, so any time within that
    // day counts. Having drops lines scoring zero or less, and sorting by TIPO puts batters before
    // pitchers.
    return {
        QStringLiteral("Select STRAIGHT_JOIN 'BATEADOR (MVP) DEL DIA' as TIPO, "
                       "Min(Cast(BattersHISTORIAL.Fecha as DATE)) as Fecha,"),
        QStringLiteral("       Jugadores.Codigo, %1 as Jugador, Equipos.Nombre as Equipo,")
            .arg(NombreCompleto),
        QStringLiteral("       CATEGORIAS.Descripcion as Categoria, %1 as Total_Puntos,").arg(PuntosBateo),
        QStringLiteral("       SUM(H) as HITS, SUM(H2) as DOBLES, SUM(H3) as TRIPLES, SUM(HR) as HOMERUNS,"),
        QStringLiteral("       SUM(RBI) as CE, SUM(R) as CA, SUM(SF) as SF, SUM(HB) as HB, SUM(BB) as BB,"),
        QStringLiteral("       SUM(SB) as BR"),
        QStringLiteral("From BattersHISTORIAL"),
        QStringLiteral("Inner Join Jugadores on Jugadores.Codigo = BattersHISTORIAL.Player"),
        QStringLiteral("Inner Join Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
        QStringLiteral("Inner Join CATEGORIAS on CATEGORIAS.Codigo = BattersHISTORIAL.Categoria"),
        QStringLiteral("Where BattersHISTORIAL.Fecha >= :Xfecha"),
        QStringLiteral("  and BattersHISTORIAL.Fecha < Date_Add(:Xfecha, Interval 1 Day)"),
        QStringLiteral("  and BattersHISTORIAL.Categoria =:Xcategoria"),
        QStringLiteral("Group by Jugadores.Codigo, %1, BattersHISTORIAL.TipoJuego,").arg(NombreCompleto),
        QStringLiteral(
            "         Left(BattersHISTORIAL.CodigoTorneo,4), Jugadores.Cod_Equipo, Equipos.Nombre,"),
        QStringLiteral("         CATEGORIAS.Descripcion"),
        QStringLiteral("Having Total_Puntos > 0"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("Select STRAIGHT_JOIN 'PITCHER (MVP) DEL DIA' as TIPO, "
                       "Min(Cast(PitchersHISTORIAL.Fecha as DATE)) as Fecha,"),
        QStringLiteral("       Jugadores.Codigo, %1 as Jugador, Equipos.Nombre as Equipo,")
            .arg(NombreCompleto),
        QStringLiteral("       CATEGORIAS.Descripcion as Categoria, %1 as Total_Puntos,").arg(PuntosPicheo),
        QStringLiteral("       SUM(W) as Ganados, SUM(L) as Perdidos, SUM(IP) as EL, SUM(H) as HITS,"),
        QStringLiteral("       SUM(ER) as CL, SUM(CG) as JC, SUM(SHO) as Blanqueada, SUM(K) as Ponches,"),
        QStringLiteral("       SUM(BB) as BB, SUM(WP) as WP"),
        QStringLiteral("From PitchersHISTORIAL"),
        QStringLiteral("Inner Join Jugadores on Jugadores.Codigo = PitchersHISTORIAL.Player"),
        QStringLiteral("Inner Join Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
        QStringLiteral("Inner Join CATEGORIAS on CATEGORIAS.Codigo = PitchersHISTORIAL.Categoria"),
        QStringLiteral("Where PitchersHISTORIAL.Fecha >= :Xfecha"),
        QStringLiteral("  and PitchersHISTORIAL.Fecha < Date_Add(:Xfecha, Interval 1 Day)"),
        QStringLiteral("  and PitchersHISTORIAL.Categoria =:Xcategoria"),
        QStringLiteral("Group by Jugadores.Codigo, %1, PitchersHISTORIAL.TipoJuego,").arg(NombreCompleto),
        QStringLiteral(
            "         Left(PitchersHISTORIAL.CodigoTorneo,4), Jugadores.Cod_Equipo, Equipos.Nombre,"),
        QStringLiteral("         CATEGORIAS.Descripcion"),
        QStringLiteral("Having Total_Puntos > 0"),
        QStringLiteral("Order by TIPO, CATEGORIA, Total_Puntos DESC, Jugador, Codigo"),
    };
}

QStringList sqlMVPmesXmes() {
    // ELT picks the month name by month number, 1 for ENERO through 12 for DICIEMBRE.
    const QString meses = QStringLiteral(
        "ELT(MONTH(%1.Fecha), 'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',"
        " 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE')");
    // One grouped SELECT per kind instead of one per kind and month: the same rows.
    const auto porMes = [&](const QString& tipo, const QString& tabla, const QString& nombre,
                            const QString& puntos) {
        // The Where line's %1 appears twice and one arg fills both. :Xdesde is included and
        // :Xhasta excluded, and grouping by the month first keeps each player's months apart.
        return QStringList{
            QStringLiteral("Select STRAIGHT_JOIN '%1' as TIPO_JUGADOR, %2 as MES, Jugadores.Codigo,")
                .arg(tipo, meses.arg(tabla)),
            QStringLiteral("       %1 as Nombre, %2 as Total_Puntos, MONTH(%3.Fecha) as EL_MES")
                .arg(nombre, puntos, tabla),
            QStringLiteral("From %1").arg(tabla),
            QStringLiteral("Inner Join Jugadores on Jugadores.Codigo = %1.Player").arg(tabla),
            QStringLiteral("Inner Join Ligas_Liga ligas on ligas.CodigoLiga = Jugadores.CodigoLiga"),
            QStringLiteral("Where %1.Fecha >= :Xdesde and %1.Fecha < :Xhasta").arg(tabla),
            QStringLiteral("Group by MONTH(%1.Fecha), Jugadores.Codigo, %2, %1.TipoJuego,")
                .arg(tabla, nombre),
            QStringLiteral("         Left(%1.CodigoTorneo,4), Jugadores.Cod_Equipo, ligas.Iniciales")
                .arg(tabla),
            QStringLiteral("HAVING Total_Puntos >0"),
        };
    };
    // Pitchers' names are cut to 15 characters. Rows sort by the month number EL_MES rather than
    // the month's name, so months come in calendar order. BATEADOR rows come ahead of LANZADOR
    // ones despite the order of the union.
    return porMes(QStringLiteral("LANZADOR"), QStringLiteral("PitchersHISTORIAL"),
                  QStringLiteral("left(%1,15)").arg(NombreCompleto), PuntosPicheo)
           << QStringLiteral("UNION ALL")
           << porMes(QStringLiteral("BATEADOR"), QStringLiteral("BattersHISTORIAL"), NombreCompleto,
                     PuntosBateo)
           << QStringLiteral("ORDER BY TIPO_JUGADOR,EL_MES,TOTAL_PUNTOS DESC, Nombre, Codigo");
}

} // namespace competition
