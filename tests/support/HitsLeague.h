#pragma once

// A league of one category (01 INFANTIL), two series and one leader category (HITS), for the tests of
// "Ver Reporte Top" on the page and of kelmaro-cli report leaders:
//   2022-01: Beto 3 hits, Ana 2, Ciro 1;  2022-02 ("Segunda"): Ana 4.
inline const char* const HitsLeague = R"(
INSERT INTO CATEGORIAS VALUES (1,'INFANTIL',10,12,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1),('02','01','Leones',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo) VALUES ('101','Ana','Uno','01'),('102','Beto','Dos','02'),('103','Ciro','Tres','02');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1),('2022-02','Segunda',1);
INSERT INTO BattersHISTORIAL (Player,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,H) VALUES
 ('101','2022-01',1,'1',1,4,4,2),('102','2022-01',1,'1',1,4,4,3),('103','2022-01',1,'1',1,4,4,1),
 ('101','2022-02',1,'1',1,4,4,4);
INSERT INTO Encasillados_TOP (ID,ENCASILLADO,PARA_CANTIDAD,PARA_TURNOS,PARA_ORDER_BY,TIPO,`FROM`) VALUES
 (2,'HITS','SUM(H) AS Cantidad','0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo');
)";
