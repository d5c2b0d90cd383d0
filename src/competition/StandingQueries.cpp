#include "competition/StandingQueries.h"

namespace competition {

QStringList sqlDivisiones() {
    return {QStringLiteral("Select * from Divisiones"), QStringLiteral("Where Categoria =:Xcategoria")};
}

QStringList sqlStanding() {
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
        QStringLiteral("order by Division,PORC DESC, JG desc, Nombre ASC"),
    };
}

} // namespace competition
