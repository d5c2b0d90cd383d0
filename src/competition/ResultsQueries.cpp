/*
 * Builds the SQL text, as lists of lines, for the results sheet and its game reports. The
 * statements cover the results list, the box score as a four-branch union, the game heading, the
 * runs per inning and the score sheet. Each statement uses named parameters: series, category,
 * game number and, in places, date, team codes or innings. Callers must bind these before opening.
 */
#include "competition/ResultsQueries.h"

namespace competition {

QStringList sqlResultados() {
    return {
        QStringLiteral("Select Resultados.NumJuego, Resultados.Fecha,"),
        QStringLiteral("       if(CarVis = CarHom,'Empate',Equipos.Nombre) as Ganador,"),
        QStringLiteral("       CONCAT( if( CarVis > CarHom, CarVis, CarHom ) , '-', "
                       "if( CarVis < CarHom, CarVis, CarHom ) ) as Resultado,"),
        QStringLiteral("       (Select PERDEDOR.Nombre from Equipos PERDEDOR"),
        QStringLiteral("         Where PERDEDOR.Codigo = Resultados.CodigoPerdedor) as Perdedor,"),
        QStringLiteral("       Resultados.CodigoGanador, Resultados.CodigoPerdedor,"),
        QStringLiteral("       if(Resultados.FortFiet = 'S','*','') as FortFiet,"),
        QStringLiteral("       Resultados.Nota"),
        QStringLiteral("From Resultados"),
        QStringLiteral("Left Join Equipos on Equipos.Codigo = Resultados.CodigoGanador"),
        QStringLiteral("Where Resultados.CodigoTorneo =:XcodigoSerie"),
        QStringLiteral("And Equipos.Cod_Categoria =:Xcategoria"),
        QStringLiteral("ORDER BY CodigoTorneo DESC , Fecha Desc, NumJuego DESC"),
    };
}

namespace {

// One branch of the box score union; pitching rows carry the decision after the name and the series
// ERA and record in place of the batting average and line.
QStringList boxscoreBranch(bool visitante, bool bateo) {
    // The two labels sort '(1) Visitante' before '(2) HomeClub', and in the same way 'Bateo '
    // sorts before 'Picheo ', so the union's final ordering puts visitor batting first and home
    // pitching last.
    const QString visHom = visitante ? QStringLiteral("'(1) Visitante'") : QStringLiteral("'(2) HomeClub'");
    const QString codVisHom = visitante ? QStringLiteral("'1'") : QStringLiteral("'2'");
    // Season figures count only this series' games up to and including the current game number, so
    // a reprinted old box score keeps the averages of that day.
    const QString series = QStringLiteral("N.Cod_Jug = Numeritos.Cod_Jug and N.Temporada =  :CodigoSerie"
                                          " and N.JuegoNumero <= :Xnum_Juego");
    QStringList sql{
        QStringLiteral(
            "Select %1 as Vis_Hom, %2 as Bateo_Vis_Hom, Numeritos.Temporada, Numeritos.Orden as ORDEN,")
            .arg(visHom, bateo ? QStringLiteral("'Bateo '") : QStringLiteral("'Picheo '")),
    };
    if (bateo) {
        sql << QStringLiteral("       CONCAT(Jugadores.Nombre,' ',Jugadores.Apellidos) as NombreJugador,");
    } else {
        // The decision is added to the name: JG 1 gives " G(1-0)", JP 1 gives " P(0-1)", JS 1
        // gives " JS(1)". Otherwise nothing is added.
        sql << QStringLiteral("       CONCAT(Jugadores.Nombre,' ',Jugadores.Apellidos,")
            << QStringLiteral(
                   "         case when Numeritos.JG = 1 then CONCAT(' G(',Numeritos.JG,'-',Numeritos.JP,')')")
            << QStringLiteral(
                   "              when Numeritos.JP = 1 then CONCAT(' P(',Numeritos.JG,'-',Numeritos.JP,')')")
            << QStringLiteral("              when Numeritos.JS = 1 then CONCAT(' JS(',Numeritos.JS,')')")
            << QStringLiteral("              else '' end) as NombreJugador,");
    }
    sql << QStringLiteral(
        "       Jugadores.Codigo, Numeritos.Fecha, Numeritos.Cod_equipo, Numeritos.Cod_Jug,");
    if (bateo) {
        // At-bats exclude walks, DB and sacrifice flies, which matches the divisor of the batting
        // average.
        sql << QStringLiteral("       Numeritos.VB - (BB+DB+SF) as VB,")
            << QStringLiteral("       (Numeritos.H1+H2+H3+H4) as HITS,")
            << QStringLiteral("       Numeritos.H1, Numeritos.H2, Numeritos.H3, Numeritos.H4,");
    } else {
        // The pitching columns reuse the batting aliases: IL as VB, C as HITS, and H, CL, BBP, K
        // as H1 to H4. This works because UNION matches columns by position, so both branches must
        // keep the same count and order.
        sql << QStringLiteral("       Numeritos.IL as VB, Numeritos.C as HITS,")
            << QStringLiteral(
                   "       Numeritos.H as H1, Numeritos.CL as H2, Numeritos.BBP as H3, Numeritos.K as H4,");
    }
    sql << QStringLiteral(
        "       Equipos.Nombre as Equipo, Numeritos.JG, Numeritos.JP, Numeritos.JuegoNumero,");
    if (bateo) {
        // Batting average × 1000, rounded: 12 hits over 40 at-bats gives 300. The HAVING clause
        // returns no row when there are no at-bats, which leaves Prom null.
        sql << QStringLiteral("       (Select Round((Sum(N.h1)+SUM(N.h2)+SUM(N.h3)+SUM(N.h4))/"
                              "(Sum(N.VB) - SUM(BB+DB+SF))*1000,0)")
            << QStringLiteral("          from Numeritos N Where %1").arg(series)
            << QStringLiteral("          Having  Sum(N.VB)  >0) as Prom,")
            << QStringLiteral("       Numeritos.CA, Numeritos.CE, Numeritos.BB, Numeritos.SO, Numeritos.BR");
    } else {
        // Average of CL per inning, scaled by :xINNINGS, to two decimals. For example, 5 CL in 20
        // IL with xINNINGS 9 gives 2.25. Rows with IL of 0 are left out of both sums.
        sql << QStringLiteral("       (Select round((Sum(N.CL)/Sum(N.IL))*:xINNINGS,2)")
            << QStringLiteral("          from Numeritos N Where %1 and N.IL >0) as Prom,").arg(series)
            << QStringLiteral("       (Select Sum(N.JG) from Numeritos N Where %1) as CA,").arg(series)
            << QStringLiteral("       (Select Sum(N.JP) from Numeritos N Where %1) as CE,").arg(series)
            << QStringLiteral("       Numeritos.BBP as BB, Numeritos.K as SO, Numeritos.BR");
    }
    sql << QStringLiteral("From Numeritos")
        << QStringLiteral("Inner Join Jugadores on Numeritos.Cod_jug = Jugadores.codigo")
        << QStringLiteral("Inner Join Equipos on Numeritos.Cod_Equipo = Equipos.Codigo")
        << QStringLiteral("Where Numeritos.JuegoNumero = :Xnum_Juego and CodVisHom=%1").arg(codVisHom)
        << QStringLiteral("  and Numeritos.Temporada = :CodigoSerie");
    // Batters show when they had an at-bat or scored. Pitchers need BE above 0 and the game's date
    // as well, so :Xfecha must be bound.
    if (bateo)
        sql << QStringLiteral("  and (Numeritos.VB > 0 or Numeritos.CA > 0)");
    else
        sql << QStringLiteral("  and Numeritos.BE > 0 and Cast(Numeritos.Fecha as DATE) =:Xfecha");
    return sql;
}

} // namespace

// UNION also removes any rows that come out identical across the four branches.
QStringList sqlBoxscores() {
    QStringList sql = boxscoreBranch(true, true);
    sql << QStringLiteral("UNION") << boxscoreBranch(true, false);
    sql << QStringLiteral("UNION") << boxscoreBranch(false, true);
    sql << QStringLiteral("UNION") << boxscoreBranch(false, false);
    sql << QStringLiteral("Order by Vis_Hom,Bateo_Vis_Hom,ORDEN");
    return sql;
}

// Gives at most the one row of the series and game number. abrirEncabezadoJuego treats an empty
// result as a missing game.
QStringList sqlEncabezadoJuego() {
    return {
        QStringLiteral(
            "Select CONCAT( 'Boxscore del Juego ID.',Resultados.NumJuego, ' Serie ' , "
            "Resultados.CodigoTorneo, ' celebrado en fecha el ',Resultados.Fecha ) as Encabezado,"),
        QStringLiteral("       Resultados.CodigoVis, Resultados.CodigoHom,"),
        QStringLiteral("       (Select VIS.Nombre from Equipos VIS Where VIS.Codigo = Resultados.CodigoVis) "
                       "as EquipoVisitante,"),
        QStringLiteral("       (Select HOM.Nombre from Equipos HOM Where HOM.Codigo = Resultados.CodigoHom) "
                       "as EquipoHomeClub,"),
        QStringLiteral("       Resultados.CarVis, Resultados.CarHom, Resultados.Fecha"),
        QStringLiteral("From Resultados"),
        QStringLiteral("where CodigoTorneo =:CodigoSerie"),
        QStringLiteral("and Resultados.NumJuego =:Xnum_Juego"),
    };
}

// Each inning's runs are split between the two teams by team code. Runs of any other team code
// count for neither side.
QStringList sqlPizarra() {
    return {
        QStringLiteral("Select KELMARO_Jugadas.INNING,"),
        QStringLiteral(
            "       Sum(if(KELMARO_Jugadas.Cod_Equipo = :Xcod_Vis, KELMARO_Jugadas.CA, 0)) as Car_Vis,"),
        QStringLiteral(
            "       Sum(if(KELMARO_Jugadas.Cod_Equipo = :Xcod_Hom, KELMARO_Jugadas.CA, 0)) as Car_Hom"),
        QStringLiteral("From KELMARO_Jugadas"),
        QStringLiteral("Where KELMARO_Jugadas.NUM_JUEGO_WEB = :Xnum_Juego"),
        QStringLiteral("Group by KELMARO_Jugadas.INNING"),
        QStringLiteral("Order by KELMARO_Jugadas.INNING"),
    };
}

QStringList sqlHojaAnotacion() {
    QStringList sql{
        QStringLiteral("Select KELMARO_HOJA_ANOTACION.*, KELMARO_Juegos.*,"),
        QStringLiteral("       (Select CONCAT(Jugadores.Nombre,' ',Jugadores.Apellidos) from Jugadores"),
        QStringLiteral("         Where Jugadores.Codigo = KELMARO_Juegos.PitcherGanador) as P_Ganador,"),
        QStringLiteral("       (Select CONCAT(Jugadores.Nombre,' ',Jugadores.Apellidos) from Jugadores"),
        QStringLiteral("         Where Jugadores.Codigo = KELMARO_Juegos.PitcherPerdedor) as P_Perdedor,"),
        QStringLiteral("       (Select CONCAT(Jugadores.Nombre,' ',Jugadores.Apellidos) from Jugadores"),
        QStringLiteral("         Where Jugadores.Codigo = KELMARO_Juegos.JuegoSalvado) as P_Salvado,"),
    };
    // The out number is the character before a closing parenthesis that ends the notation.
    for (int n = 1; n <= 10; ++n) {
        // The cell names are padded to two digits, so n = 3 gives INNING_03.
        const QString cell = QStringLiteral("INNING_%1").arg(n, 2, 10, QLatin1Char('0'));
        // The first substr reads the last character. When that character is ')', the character
        // before it is the out, so a cell ending in "2)" gives "2". Any other ending gives an
        // empty string.
        sql << QStringLiteral("       case when substr(%1, length(%1), length(%1)) = ')' "
                              "then substr(%1, length(%1)-1, 1)")
                   .arg(cell)
            << QStringLiteral("            else '' end as OUT_INN_%1%2")
                   .arg(n, 2, 10, QLatin1Char('0'))
                   .arg(n < 10 ? QStringLiteral(",") : QString());
    }
    sql << QStringLiteral("From KELMARO_HOJA_ANOTACION")
        << QStringLiteral("Inner Join KELMARO_Juegos on KELMARO_Juegos.NUM_JUEGO_WEB = "
                          "KELMARO_HOJA_ANOTACION.NUM_JUEGO_WEB")
        << QStringLiteral("Where KELMARO_HOJA_ANOTACION.NUM_JUEGO_WEB = :Xnum_Juego")
        << QStringLiteral("ORDER BY Secuencia,ORDEN_BAT");
    return sql;
}

} // namespace competition
