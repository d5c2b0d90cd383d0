/*
 * Builds the MySQL statements of the statistics page as lists of lines. Each gives batting or
 * pitching sums per player, game type, year, team and league initials, filtered by a year or a
 * series and a category. Batting takes its sum columns from sqlColumnasBateo, which the team
 * report also uses, so an alias changed there reaches both the grid columns and that report. Rates
 * are scaled and rounded in SQL.
 */
#include "stats/StatsQueries.h"

namespace stats {

QStringList sqlColumnasBateo() {
    // Every line but the last ends in a comma, so the list follows a select list that ends in a
    // comma, and FROM has to come next. Year is the first four characters of the tournament code.
    // Worked values: H=30, AB=100 gives AVG 300; H=30, H2=6, H3=1, HR=3 gives H1 20; H=30, BB=10,
    // HB=2, AB=100, SF=3 gives OBP 42/115, rounded to 365.
    return {
        QStringLiteral("left(BattersHISTORIAL.CodigoTorneo,4) as Year,"),
        QStringLiteral("SUM(G) as J,"),
        QStringLiteral("SUM(PA) as VB,"),
        QStringLiteral("SUM(AB) AS AB,"),
        QStringLiteral("SUM(R) AS CA,"),
        QStringLiteral("SUM(H) AS HITS,"),
        QStringLiteral("SUM(TB) AS TB,"),
        QStringLiteral("SUM(H) - SUM(H2+H3+HR) AS H1,"),
        QStringLiteral("SUM(H2) AS H2,"),
        QStringLiteral("SUM(H3) AS H3,"),
        QStringLiteral("SUM(HR) AS HR,"),
        QStringLiteral("SUM(RBI) AS CE,"),
        QStringLiteral("SUM(SF) AS SAC,"),
        QStringLiteral("SUM(HB) AS DB,"),
        QStringLiteral("SUM(BB) AS BB,"),
        QStringLiteral("SUM(K) AS K,"),
        QStringLiteral("SUM(SB) AS BR,"),
        QStringLiteral("round(((sum(H)/SUM(AB))*1000)) AS AVG,"),
        QStringLiteral("round((SUM(H)+SUM(BB)+SUM(HB)) / (SUM(AB)+SUM(BB)+SUM(HB)+SUM(SF))*1000) as OBP,"),
        QStringLiteral("round((SUM(TB)/SUM(AB))*1000) AS SLG"),
    };
}

// Both sheets join in the order written (STRAIGHT_JOIN): from the period's lines through their index to
// the player, never from the category's players to each one's whole history.
QStringList sqlBateo(Vista vista) {
    // Name, league initials, game type and player code come ahead of the shared sums.
    QStringList sql{QStringLiteral(
        "Select DISTINCTROW STRAIGHT_JOIN CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre) as "
        "Nombre1,ligas.Iniciales as Liga1,TipoJuego,Jugadores.Codigo,")};
    sql << sqlColumnasBateo();
    // Grouping includes TipoJuego, so one player can get one row per game type. By year the period
    // goes through condicionYear with :Xyear; by series the code must equal :Xserie.
    sql << QStringList{
        QStringLiteral("From BattersHISTORIAL"),
        QStringLiteral("INNER JOIN Jugadores on Jugadores.Codigo = BattersHISTORIAL.Player"),
        QStringLiteral("INNER JOIN Ligas_Liga ligas on ligas.CodigoLiga = Jugadores.CodigoLiga"),
        QStringLiteral("INNER JOIN Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
        QStringLiteral("inner JOIN CATEGORIAS on CATEGORIAS.Codigo = Equipos.Cod_Categoria"),
        vista == Vista::Ano ? QStringLiteral("Where  ") +
                                  league::condicionYear(QStringLiteral("BattersHISTORIAL.CodigoTorneo"),
                                                        QStringLiteral("Xyear"))
                            : QStringLiteral("Where  BattersHISTORIAL.CodigoTorneo  =:Xserie"),
        QStringLiteral("and CATEGORIAS.Codigo =:Xcategoria"),
        QStringLiteral(
            "Group By Nombre1,TipoJuego,left(BattersHISTORIAL.CodigoTorneo,4),Jugadores.Cod_Equipo,"
            "ligas.Iniciales"),
        QStringLiteral("order by CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre)"),
    };
    return sql;
}

QStringList sqlPicheo(Vista vista) {
    // ERA scales earned runs by the innings setting: ER=10, :xInnings=9 and IP=45 give 90/45 =
    // 2.00. The HAVING clause keeps only pitchers with innings, so IP is never zero in the ERA
    // divisor. PCT with W=6 and L=4 is 600. Rows sort by most wins, then lowest ERA.
    return {
        QStringLiteral("Select STRAIGHT_JOIN CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre) as Nombre1,"),
        QStringLiteral("Sum(G) as G1, Jugadores.Codigo,TipoJuego,"),
        QStringLiteral("sum(SHO) as SHO1,"),
        QStringLiteral("sum(IP) AS IP1,"),
        QStringLiteral("sum(TBF) AS TBF1,"),
        QStringLiteral("sum(TAB) AS TAB1,"),
        QStringLiteral("sum(H) AS H1,"),
        QStringLiteral("sum(R) AS R1,"),
        QStringLiteral("sum(ER) AS ER1,"),
        QStringLiteral("sum(HR) AS HR1,"),
        QStringLiteral("sum(BB) AS BB1,"),
        QStringLiteral("sum(K) AS K1,"),
        QStringLiteral("sum(HP) AS HP1,"),
        QStringLiteral("round(((SUM(ER)*:xInnings) / (SUM(IP))),2) as ERA,"),
        QStringLiteral("round((SUM(H)/SUM(TAB))*1000) as OPPAVG,"),
        QStringLiteral("Sum(W) AS W1,"),
        QStringLiteral("Sum(L) as L1,"),
        QStringLiteral("round(Sum(W)  /   (Sum(W) + Sum(L))*1000) AS PCT"),
        QStringLiteral("From PitchersHISTORIAL"),
        QStringLiteral("INNER JOIN Jugadores on Jugadores.Codigo = PitchersHISTORIAL.Player"),
        QStringLiteral("INNER JOIN Ligas_Liga ligas on ligas.CodigoLiga = Jugadores.CodigoLiga"),
        QStringLiteral("INNER JOIN Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
        QStringLiteral("inner JOIN CATEGORIAS on CATEGORIAS.Codigo = Equipos.Cod_Categoria"),
        vista == Vista::Ano ? QStringLiteral("Where  ") +
                                  league::condicionYear(QStringLiteral("PitchersHISTORIAL.CodigoTorneo"),
                                                        QStringLiteral("Xyear"))
                            : QStringLiteral("Where  PitchersHISTORIAL.CodigoTorneo =:XSerie"),
        QStringLiteral("and CATEGORIAS.Codigo =:Xcategoria"),
        QStringLiteral(
            "Group By Nombre1,TipoJuego,left(PitchersHISTORIAL.CodigoTorneo,4),Jugadores.Cod_Equipo,"
            "ligas.Iniciales"),
        QStringLiteral("HAVING sum(IP) > 0  "),
        QStringLiteral("Order by  W1 desc, era asc"),
    };
}

} // namespace stats
