/*
 * SQL texts of the standings reports. They cover the divisions of a category, each team's counted
 * wins and losses with its ties, percentage and points, the same rows with short names and runs,
 * and each team's wins over each other team. sqlStandingFilas builds the standings rows once:
 * sqlStanding only appends the order, and sqlStandingPLUS wraps the rows as a subquery. The series
 * statements bind :XcodigoTorneo, and the standings ones also bind :Xcategoria and :Xdivision, as
 * parametrosStanding sets them.
 */
#include "competition/StandingQueries.h"

namespace competition {

QStringList sqlDivisiones() {
    return {QStringLiteral("Select * from Divisiones"), QStringLiteral("Where Categoria =:Xcategoria")};
}

// Two branches joined by UNION. The first takes teams with at least one win in a result marked
// ValeStanding 'S'; the second takes teams with such losses and no such win. A team with neither a
// counted win nor a counted loss has no row.
QStringList sqlStandingFilas() {
    // In the first branch, JP counts the team's counted losses. Empate counts its ties in any
    // result of the series with equal runs, counted or not. Porc is wins over wins plus losses,
    // times 1000, rounded, and Puntos is three per win plus one per tie: 6 wins, 2 losses and 1
    // tie give Porc 750 and Puntos 19. The second branch prints 0 for everything but JP.
    return {
        // Teams with at least one counted win.
        QStringLiteral(
            "Select Divisiones.Descripcion as Division, Equipos.Codigo as CodigoEquipo, Equipos.Nombre,"),
        QStringLiteral("       Count(CodigoGanador) as JG,"),
        QStringLiteral("       (Select Count(*) from Resultados PERDEDOR"),
        QStringLiteral(
            "         Where PERDEDOR.CodigoTorneo =:XcodigoTorneo and PERDEDOR.ValeStanding = 'S'"),
        QStringLiteral("           and PERDEDOR.CodigoPerdedor = Resultados.CodigoGanador) as JP,"),
        QStringLiteral("       (Select Count(*) from Resultados EMPATE"),
        QStringLiteral(
            "         Where EMPATE.CodigoTorneo =:XcodigoTorneo and EMPATE.CarVis = EMPATE.CarHom"),
        QStringLiteral("           and (EMPATE.CodigoVis = Resultados.CodigoGanador"),
        QStringLiteral("                or EMPATE.CodigoHom = Resultados.CodigoGanador)) as Empate,"),
        QStringLiteral("       ROUND(  (Count(CodigoGanador) / (Count(CodigoGanador) + ("),
        QStringLiteral("         Select Count(*) from Resultados PERDEDOR"),
        QStringLiteral(
            "          Where PERDEDOR.CodigoTorneo =:XcodigoTorneo and PERDEDOR.ValeStanding = 'S'"),
        QStringLiteral(
            "            and PERDEDOR.CodigoPerdedor = Resultados.CodigoGanador))) * 1000) as Porc,"),
        QStringLiteral("       Count(CodigoGanador)*3 + (Select Count(*) from Resultados EMPATE"),
        QStringLiteral(
            "         Where EMPATE.CodigoTorneo =:XcodigoTorneo and EMPATE.CarVis = EMPATE.CarHom"),
        QStringLiteral("           and (EMPATE.CodigoVis = Resultados.CodigoGanador"),
        QStringLiteral("                or EMPATE.CodigoHom = Resultados.CodigoGanador)) as Puntos"),
        QStringLiteral("From Resultados"),
        QStringLiteral("Inner Join Equipos on Equipos.Codigo = Resultados.CodigoGanador"),
        QStringLiteral("Inner Join Divisiones on Divisiones.Codigo = Equipos.Cod_Division"),
        QStringLiteral("WHERE Resultados.CodigoTorneo =:XcodigoTorneo"),
        QStringLiteral("and Resultados.ValeStanding = 'S'"),
        QStringLiteral("And Equipos.Cod_Categoria =:Xcategoria"),
        QStringLiteral("and Divisiones.Codigo =:Xdivision"),
        QStringLiteral("Group by Equipos.Nombre"),
        QStringLiteral("UNION"),
        // Teams with counted losses and no counted win.
        QStringLiteral(
            "Select Divisiones.Descripcion as Division, Equipos.Codigo as CodigoEquipo, Equipos.Nombre,"),
        QStringLiteral("       0 as JG,"),
        QStringLiteral("       (Select Count(*) from Resultados PERDEDOR"),
        QStringLiteral(
            "         Where PERDEDOR.CodigoTorneo =:XcodigoTorneo and PERDEDOR.ValeStanding = 'S'"),
        QStringLiteral("           and PERDEDOR.CodigoPerdedor = Resultados.CodigoPerdedor) as JP,"),
        QStringLiteral("       0 as Empate, 0 as Porc, 0 as Puntos"),
        QStringLiteral("From Resultados"),
        QStringLiteral("Inner Join Equipos on Equipos.Codigo = Resultados.CodigoPerdedor"),
        QStringLiteral("Inner Join Divisiones on Divisiones.Codigo = Equipos.Cod_Division"),
        QStringLiteral("WHERE Resultados.CodigoTorneo =:XcodigoTorneo"),
        QStringLiteral("and Resultados.ValeStanding = 'S'"),
        QStringLiteral("And Equipos.Cod_Categoria =:Xcategoria"),
        QStringLiteral("and Divisiones.Codigo =:Xdivision"),
        QStringLiteral("and Resultados.CodigoPerdedor not IN (Select CodigoGanador from Resultados GANADOR"),
        QStringLiteral("     Where GANADOR.CodigoTorneo =:XcodigoTorneo and GANADOR.ValeStanding = 'S'"),
        QStringLiteral("       and CodigoGanador is not null)"),
        QStringLiteral("Group by Equipos.Nombre"),
    };
}

QStringList sqlStanding() {
    // Orders by division, then by percentage and then wins, highest first, and finally by name.
    return sqlStandingFilas() << QStringLiteral("order by Division,PORC DESC, JG desc, Nombre ASC");
}

// Runs for and against come from every result of the series, counted or not, each game read once
// from the visitor's side and once from the home club's. Example: scoring 5 and allowing 3 as
// visitor, then 2 and 4 at home, gives CA 7 and CP 7. Coalesce gives 0 when a team has no result
// rows to join.
QStringList sqlStandingPLUS() {
    QStringList sql{
        QStringLiteral("Select S.Division, S.CodigoEquipo, S.Nombre as Equipo, Equipos.NombreCorto,"),
        QStringLiteral("       S.JG, S.JP, S.Porc,"),
        QStringLiteral("       Coalesce(Carreras.CA, 0) as CA, Coalesce(Carreras.CP, 0) as CP"),
        QStringLiteral("From ("),
    };
    sql << sqlStandingFilas();
    sql << QStringList{
        QStringLiteral(") S"),
        QStringLiteral("Inner Join Equipos on Equipos.Codigo = S.CodigoEquipo"),
        // Runs of every game of the series, whatever it counts for, from both sides of the field.
        QStringLiteral("Left Join (Select Equipo, Sum(CA) as CA, Sum(CP) as CP From ("),
        QStringLiteral("    Select CodigoVis as Equipo, CarVis as CA, CarHom as CP From Resultados"),
        QStringLiteral("     Where CodigoTorneo =:XcodigoTorneo"),
        QStringLiteral("    Union All"),
        QStringLiteral("    Select CodigoHom, CarHom, CarVis From Resultados"),
        QStringLiteral("     Where CodigoTorneo =:XcodigoTorneo) Juegos"),
        QStringLiteral("  Group by Equipo) Carreras on Carreras.Equipo = S.CodigoEquipo"),
        QStringLiteral("order by S.Division, S.Porc DESC, S.JG desc, S.Nombre ASC"),
    };
    return sql;
}

// Counts every result of the series, counted or not, for each winner and loser pair. The category
// and division filter applies to the winner only.
QStringList sqlGanadosAotros() {
    return {
        QStringLiteral("Select Resultados.CodigoGanador, Resultados.CodigoPerdedor, Count(*) as Ganados"),
        QStringLiteral("From Resultados"),
        QStringLiteral("Inner Join Equipos on Equipos.Codigo = Resultados.CodigoGanador"),
        QStringLiteral("WHERE Resultados.CodigoTorneo =:XcodigoTorneo"),
        QStringLiteral("and Equipos.Cod_Categoria =:Xcategoria and Equipos.Cod_Division =:Xdivision"),
        QStringLiteral("Group by Resultados.CodigoGanador, Resultados.CodigoPerdedor"),
    };
}

} // namespace competition
