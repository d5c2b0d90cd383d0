/*
 * Builds the two team reports' MySQL statements for an inclusive range of team codes, from
 * :Xcod_Equipo01 to :Xcod_Equipo02. The offensive one unions each player's batting line with his
 * pitching line under one column layout, with TIPO telling them apart. The defensive one sums each
 * player's fielding per team and position. Both take the period through :XcodigoTorneo, but the
 * offensive one filters on each line's Categoria, while the defensive one filters on the team's
 * category through :Xcod_Categoria.
 */
#include "stats/TeamQueries.h"

#include "stats/StatsQueries.h"

namespace stats {

// The lines come first (STRAIGHT_JOIN): the period's and category's lines through their index, not the
// teams' players and their whole history.
QStringList sqlOfensivaEquipos(league::Vista vista) {
    const bool porAno = vista == league::Vista::Ano;
    QStringList sql{QStringLiteral(
        "Select DISTINCTROW STRAIGHT_JOIN 'BATEO' as TIPO, Equipos.Nombre as Equipo,Equipos.Codigo as "
        "CodigoEquipo, CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre) as "
        "Nombre1,Jugadores.Codigo,")};
    // The batting half gets the 20 shared columns after Codigo. The pitching half below also lists
    // 20, with zeros filling the gaps, since UNION matches columns by position.
    sql << sqlColumnasBateo();
    // The first select names the columns, so pitching values come out under batting names: IP1
    // under VB, TBF1 under AB, TAB1 under CA, H1 under HITS, 0 under TB, R1 under H1, ER1 under
    // H2, HR1 under H3, BB1 under HR, K1 under CE, HP1 under SAC, ERA under DB, OPPAVG under BB,
    // W1 under K, L1 under BR, PCT under AVG, and 0 under OBP and SLG. The final ORDER BY sorts
    // the whole union, so within a team 'BATEO' rows precede 'PICHEO' rows.
    sql << QStringLiteral("From BattersHISTORIAL")
        << QStringLiteral("INNER JOIN Jugadores on Jugadores.Codigo = BattersHISTORIAL.Player")
        << QStringLiteral("INNER JOIN Ligas_Liga ligas on ligas.CodigoLiga = Jugadores.CodigoLiga")
        << QStringLiteral("INNER JOIN Equipos ON Equipos.Codigo = Jugadores.Cod_Equipo")
        << (porAno ? QStringLiteral("Where  ") +
                         league::condicionYear(QStringLiteral("BattersHISTORIAL.CodigoTorneo"),
                                               QStringLiteral("XcodigoTorneo"))
                   : QStringLiteral("Where  BattersHISTORIAL.CodigoTorneo =:XcodigoTorneo"))
        << QStringLiteral("and (Equipos.Codigo >=:Xcod_Equipo01 and Equipos.Codigo <=:Xcod_Equipo02)")
        << QStringLiteral("and BattersHISTORIAL.Categoria =:Xcategoria")
        << QStringLiteral(
               "Group By Nombre1,TipoJuego,left(BattersHISTORIAL.CodigoTorneo,4),Jugadores.Cod_Equipo,"
               "ligas.Iniciales")
        << QStringLiteral("UNION")
        << QStringLiteral("Select DISTINCTROW STRAIGHT_JOIN 'PICHEO' as TIPO, Equipos.Nombre as Equipo, "
                          "Equipos.Codigo as "
                          "CodigoEquipo, CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre) as "
                          "Nombre1,Jugadores.Codigo,")
        << QStringLiteral("left(PitchersHISTORIAL.CodigoTorneo,4) as Year,") << QStringLiteral("sum(G) as J,")
        << QStringLiteral("sum(IP) AS IP1,") << QStringLiteral("sum(TBF) AS TBF1,")
        << QStringLiteral("sum(TAB) AS TAB1,") << QStringLiteral("sum(H) AS H1,") << QStringLiteral("0,")
        << QStringLiteral("sum(R) AS R1,") << QStringLiteral("sum(ER) AS ER1,")
        << QStringLiteral("sum(HR) AS HR1,") << QStringLiteral("sum(BB) AS BB1,")
        << QStringLiteral("sum(K) AS K1,") << QStringLiteral("sum(HP) AS HP1,")
        << QStringLiteral("round(((SUM(ER)*:xInnings) / (SUM(IP))),2) as ERA,")
        << QStringLiteral("round((SUM(H)/SUM(TAB))*1000) as OPPAVG,") << QStringLiteral("Sum(W) AS W1,")
        << QStringLiteral("Sum(L) as L1,")
        << QStringLiteral("round(Sum(W)  /   (Sum(W) + Sum(L))*1000) AS PCT,") << QStringLiteral("0,")
        << QStringLiteral("0") << QStringLiteral("From PitchersHISTORIAL")
        << QStringLiteral("INNER JOIN Jugadores on Jugadores.Codigo = PitchersHISTORIAL.Player")
        << QStringLiteral("INNER JOIN Ligas_Liga ligas  on ligas.CodigoLiga = Jugadores.CodigoLiga")
        << QStringLiteral("INNER JOIN Equipos ON Equipos.Codigo = Jugadores.Cod_Equipo")
        << (porAno ? QStringLiteral("Where  ") +
                         league::condicionYear(QStringLiteral("PitchersHISTORIAL.CodigoTorneo"),
                                               QStringLiteral("XcodigoTorneo"))
                   : QStringLiteral("Where  PitchersHISTORIAL.CodigoTorneo =:XcodigoTorneo"))
        << QStringLiteral("and (Equipos.Codigo >=:Xcod_Equipo01 and Equipos.Codigo <=:Xcod_Equipo02)")
        << QStringLiteral("and PitchersHISTORIAL.Categoria =:Xcategoria")
        << QStringLiteral("Group By CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre),TipoJuego,left("
                          "PitchersHISTORIAL.CodigoTorneo,4),Jugadores.Cod_Equipo,ligas.Iniciales")
        << QStringLiteral("order by Equipo, TIPO, Nombre1");
    // Both halves read :xInnings through ERA as well as the range, period and category parameters.
    return sql;
}

QStringList sqlDefensivaEquipos(league::Vista vista) {
    // By year the games of every series of the year count, in the sums and in J alike. The period's lines
    // come first (STRAIGHT_JOIN), as in the offensive report.
    const bool porAno = vista == league::Vista::Ano;
    // J comes from a subquery that counts history lines of the same player, team and position in
    // the same series or, by year, in any series of that year. Only lines of TipoJuego '1' with
    // some nonzero count are summed. Worked rates: O=50, A=20 and 5 errors give porc_Fildeo 70/75,
    // rounded to 933; OAR=3 and BRP=9 give PorcOAR 25. Rows sort by team code, then position code,
    // then fielding ratio from highest.
    return {
        QStringLiteral("Select STRAIGHT_JOIN Equipos.Nombre as Equipo, Equipos.Codigo as CodigoEquipo,"),
        QStringLiteral("        Concat(Jugadores.Nombre, ',', Jugadores.Apellidos) as Jugador,"),
        QStringLiteral("\t\t\t\tDH.Player,Posiciones.Desc_Corta as Pos,"),
        QStringLiteral("("),
        QStringLiteral("Select count(*) "),
        QStringLiteral("from DefensivasHISTORIAL"),
        porAno ? QStringLiteral("Where left(CodigoTorneo,4) = left(DH.CodigoTorneo,4)")
               : QStringLiteral("Where CodigoTorneo = DH.CodigoTorneo"),
        QStringLiteral("and Player = DH.Player"),
        QStringLiteral("and DefensivasHISTORIAL.Team = Equipos.Codigo"),
        QStringLiteral("and DefensivasHISTORIAL.POSICION = DH.POSICION"),
        QStringLiteral(") as J,"),
        QStringLiteral("sum(A) as A,"),
        QStringLiteral("sum(O) as O,"),
        QStringLiteral("sum(ET) as ET,"),
        QStringLiteral("sum(EF) as EF,"),
        QStringLiteral("sum(ET)+sum(EF) as Tot_Err,"),
        QStringLiteral("sum(DP) as DP,"),
        QStringLiteral("sum(DPI) as DPI,"),
        QStringLiteral("sum(TP) as TP,"),
        QStringLiteral("sum(TPI) as TPI,"),
        QStringLiteral("sum(PB) as PB,"),
        QStringLiteral("sum(ICA) as ICA,"),
        QStringLiteral("sum(BRP) as BRP,"),
        QStringLiteral("sum(OAR) as OAR,"),
        QStringLiteral("round(sum(OAR)/(sum(OAR)+sum(BRP))*100) as PorcOAR,"),
        QStringLiteral("sum(SPP) as SSP,"),
        QStringLiteral("ROUND((sum(O) + sum(A))/(sum(O) + sum(A) + (sum(ET)+sum(EF)))*1000) AS porc_Fildeo"),
        QStringLiteral("From DefensivasHISTORIAL DH"),
        QStringLiteral("Inner join Equipos on Equipos.Codigo = DH.Team"),
        QStringLiteral("Inner join Jugadores on Jugadores.Codigo = DH.Player"),
        QStringLiteral("INNER JOIN Posiciones on Posiciones.Desc_Corta = DH.POSICION"),
        porAno ? QStringLiteral("Where   ") +
                     league::condicionYear(QStringLiteral("DH.CodigoTorneo"), QStringLiteral("XcodigoTorneo"))
               : QStringLiteral("Where   DH.CodigoTorneo =:XcodigoTorneo"),
        QStringLiteral("and (Equipos.Codigo >=:Xcod_Equipo01 and Equipos.Codigo <=:Xcod_Equipo02)"),
        QStringLiteral("And DH.TipoJuego = '1'"),
        QStringLiteral("And Equipos.Cod_Categoria =:Xcod_Categoria"),
        QStringLiteral("AND (A+O+ET+EF+DP+PB+ICA+BRP+OAR+SPP) > 0"),
        QStringLiteral("GROUP BY Equipos.Nombre,DH.POSICION,"),
        QStringLiteral("        Concat(Jugadores.Nombre, ',', Jugadores.Apellidos),"),
        QStringLiteral("\t\t\t\tDH.Player"),
        QStringLiteral("ORDER BY Equipos.Codigo, Posiciones.Codigo, (sum(O) + sum(A))/(sum(O) + sum(A) + "
                       "(sum(ET)+sum(EF))) desc")};
}

} // namespace stats
