/*
 * Holds the schedule module's SQL, one statement per function as a list of text lines, with named
 * :X parameters that the caller binds. It covers the calendar sheet's and the report's games of a
 * category and series, the games of a series, the series types, and the year's highest series
 * number. It also has the inserts for series and games and the update of a game. Each game query
 * orders by date, time and ID, so games at the same hour keep a fixed order.
 */
#include "schedule/ScheduleQueries.h"

namespace schedule {

QStringList sqlCalendario() {
    return {
        QStringLiteral("Select Calendario.*,VIS.Nombre as Visitante, HOM.Nombre as HomeClub,"
                       "CATEGORIAS.Descripcion as CategoriaDESC"),
        QStringLiteral("FROM Calendario"),
        QStringLiteral("INNER JOIN Equipos VIS on VIS.Codigo = Calendario.Cod_Vis"),
        QStringLiteral("INNER JOIN Equipos HOM on HOM.Codigo = Calendario.Cod_Hom"),
        QStringLiteral("INNER JOIN CATEGORIAS on CATEGORIAS.Codigo = Calendario.Categoria"),
        QStringLiteral("Where Categoria =:Xcategoria"),
        QStringLiteral("And Calendario.Serie =:Xserie"),
        // Games at one hour in the same order every time.
        QStringLiteral("order by FECHA,HORA,Calendario.ID"),
    };
}

// fecha_completa maps DAYOFWEEK, where 1 is Sunday, and MONTH to Spanish names, and joins them
// with the two-digit day and the four-digit year, separated by spaces.
QStringList sqlRepCalendario() {
    // Logo_Vis and Logo_Hom are each team's code with ".jpg" added. Estatus is "Suspendido" only
    // when Suspendido is 1 and empty otherwise. TipoSerie is the series type description followed
    // by the code in parentheses after "Codigo: ". The inner select groups by series code with
    // MIN, so it yields one row per code and takes the lowest description when the category rows
    // disagree.
    return {
        QStringLiteral("Select"),
        QStringLiteral("CONCAT ("),
        QStringLiteral("CASE DAYOFWEEK(fecha)"),
        QStringLiteral("WHEN 1 THEN 'Domingo'"),
        QStringLiteral("WHEN 2 THEN 'Lunes'"),
        QStringLiteral("WHEN 3 THEN 'Martes'"),
        QStringLiteral("WHEN 4 THEN 'Miércoles'"),
        QStringLiteral("WHEN 5 THEN 'Jueves'"),
        QStringLiteral("WHEN 6 THEN 'Viernes'"),
        QStringLiteral("WHEN 7 THEN 'Sábado'"),
        QStringLiteral("END"),
        QStringLiteral(",' ', DATE_FORMAT(fecha, '%d'), ' ',"),
        QStringLiteral("CASE MONTH(fecha)"),
        QStringLiteral("WHEN 1 THEN 'Enero'"),
        QStringLiteral("WHEN 2 THEN 'Febrero'"),
        QStringLiteral("WHEN 3 THEN 'Marzo'"),
        QStringLiteral("WHEN 4 THEN 'Abril'"),
        QStringLiteral("WHEN 5 THEN 'Mayo'"),
        QStringLiteral("WHEN 6 THEN 'Junio'"),
        QStringLiteral("WHEN 7 THEN 'Julio'"),
        QStringLiteral("WHEN 8 THEN 'Agosto'"),
        QStringLiteral("WHEN 9 THEN 'Septiembre'"),
        QStringLiteral("WHEN 10 THEN 'Octubre'"),
        QStringLiteral("WHEN 11 THEN 'Noviembre'"),
        QStringLiteral("WHEN 12 THEN 'Diciembre'"),
        QStringLiteral("END, ' ', DATE_FORMAT(Calendario.fecha, '%Y')) as fecha_completa,"),
        QStringLiteral("Calendario.*,VIS.Nombre as Visitante, HOM.Nombre as HomeClub,"
                       "CATEGORIAS.Descripcion as CategoriaDESC,"),
        QStringLiteral("CONCAT(Calendario.Cod_Vis,'.jpg') as Logo_Vis,"),
        QStringLiteral("CONCAT(Calendario.Cod_Hom,'.jpg') as Logo_Hom,"),
        QStringLiteral("CASE"),
        QStringLiteral("When Calendario.Suspendido = 1 then 'Suspendido'"),
        QStringLiteral("else ''"),
        QStringLiteral("END AS Estatus,"),
        QStringLiteral("Concat(Tipos_Series.Descripcion, ' (Codigo: ' , Calendario.Serie,')')  as TipoSerie"),
        QStringLiteral("FROM Calendario"),
        QStringLiteral("INNER JOIN Equipos VIS on VIS.Codigo = Calendario.Cod_Vis"),
        QStringLiteral("INNER JOIN Equipos HOM on HOM.Codigo = Calendario.Cod_Hom"),
        QStringLiteral("INNER JOIN CATEGORIAS on CATEGORIAS.Codigo = Calendario.Categoria"),
        // One type line per series code: a series kept as one row per category must not print each
        // game once per category.
        QStringLiteral("INNER JOIN (Select Series.Codigo, MIN(Tipos_Series.Descripcion) as Descripcion"),
        QStringLiteral("            From Series"),
        QStringLiteral("            INNER JOIN Tipos_Series on Tipos_Series.Codigo = Series.Tipo_Serie"),
        QStringLiteral(
            "            Group By Series.Codigo) Tipos_Series on Tipos_Series.Codigo = Calendario.Serie"),
        QStringLiteral("Where CATEGORIAS.Codigo =:Xcategoria"),
        QStringLiteral("And Calendario.Serie =:Xserie"),
        QStringLiteral("order by fecha, Hora, Calendario.ID"),
    };
}

// Only the series' rows are read (the index on Serie finds them); the team names are for the search.
QStringList sqlCalendarioSerie() {
    // The LEFT JOINs keep a game whose team code has no row, with a null name for that team; there
    // is no category filter, so every category of the series comes back.
    return {
        QStringLiteral("Select Calendario.*, VIS.Nombre as Visitante, HOM.Nombre as HomeClub"),
        QStringLiteral("FROM Calendario"),
        QStringLiteral("LEFT JOIN Equipos VIS on VIS.Codigo = Calendario.Cod_Vis"),
        QStringLiteral("LEFT JOIN Equipos HOM on HOM.Codigo = Calendario.Cod_Hom"),
        QStringLiteral("Where Calendario.Serie =:Xserie"),
        QStringLiteral("order by Calendario.Fecha, Calendario.Hora, Calendario.ID"),
    };
}

QStringList sqlTiposSeries() {
    // Every column of every series type, in no set order.
    return {QStringLiteral("Select * from Tipos_Series")};
}

// Every series of the year counts, also one whose category has no row: its code is taken all the same.
QStringList sqlUltimaSerie() {
    // Series codes of the year begin with its four digits. The two characters from the sixth are
    // cast to a number, so 10 ranks above 9. One row comes back even when the year has no series,
    // and Ultima is then NULL.
    return {
        QStringLiteral("Select YEAR(CURDATE()) as Year,"),
        QStringLiteral("       MAX(Cast(SUBSTRING(Series.Codigo, 6, 2) as UNSIGNED)) as Ultima"),
        QStringLiteral("From Series"),
        QStringLiteral("WHERE left(Series.Codigo,4) = YEAR(CURDATE())"),
    };
}

QStringList sqlSerieExiste() {
    // N is 0 when no series has the code.
    return {QStringLiteral("Select COUNT(*) as N From Series Where Codigo =:Xcodigo")};
}

QStringList sqlInsertaSerie() {
    return {
        QStringLiteral("Insert into Series (Codigo, Descripcion, Categoria, Tipo_Serie, Dedicada)"),
        QStringLiteral("Values (:Xcodigo, :Xdescripcion, :Xcategoria, :Xtipo, :Xdedicada)"),
    };
}

QStringList sqlInsertaJuego() {
    return {
        QStringLiteral("Insert into Calendario (Serie, Fecha, Hora, Categoria, Cod_Vis, Cod_Hom, Estadio, "
                       "Suspendido, Nota)"),
        QStringLiteral("Values (:Xserie, :Xfecha, :Xhora, :Xcategoria, :Xcod_vis, :Xcod_hom, :Xestadio, "
                       ":Xsuspendido, :Xnota)"),
    };
}

QStringList sqlActualizaJuego() {
    // Every column is rewritten, so the caller binds all of them, not only the changed ones.
    return {
        QStringLiteral("Update Calendario Set Serie =:Xserie, Fecha =:Xfecha, Hora =:Xhora, "
                       "Categoria =:Xcategoria,"),
        QStringLiteral("  Cod_Vis =:Xcod_vis, Cod_Hom =:Xcod_hom, Estadio =:Xestadio, "
                       "Suspendido =:Xsuspendido, Nota =:Xnota"),
        QStringLiteral("Where ID =:XID"),
    };
}

} // namespace schedule
