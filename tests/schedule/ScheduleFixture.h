#pragma once

// The calendar of series 2023-01 in two categories, for the data, report and window tests.
//   category 1 Juvenil: Tigres (01), Leones (02), Toros (05)
//   category 2 Mayor:   Osos (03), Lobos (04)
//   2023-01, category 1: Sunday 5 March 2023 at 18:00, 10:00 and 14:00 (stored out of order), Monday 6
//            March at 19:30 (suspended, with a note) and 11:00
//   2023-01, category 2: 4 March and 7 March, so the series' last game is of category 2
//   2023-09: one game of category 1, without a row in Series
inline const char* const CalendarSql = R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1),('05','01','Toros',1,1),('03','01','Osos',2,1),('04','01','Lobos',2,1);
INSERT INTO Tipos_Series VALUES ('01','Temporada Regular'),('02','Play Off');
INSERT INTO Series (Codigo,Descripcion,Categoria,Tipo_Serie) VALUES
 ('2023-01','Serie Regular 2023',1,'01'),('2023-01','Serie Regular 2023',2,'01');
INSERT INTO Calendario (Serie,Fecha,Hora,Categoria,Cod_Vis,Cod_Hom,Estadio,Suspendido,Nota) VALUES
 ('2023-01','2023-03-05','18:00',1,'01','02','Estadio Norte',0,NULL),
 ('2023-01','2023-03-05','10:00',1,'02','05','Estadio Sur',0,NULL),
 ('2023-01','2023-03-05','14:00',1,'05','01','Estadio Norte',0,NULL),
 ('2023-01','2023-03-06','19:30',1,'02','01','Estadio Sur',1,'Lluvia'),
 ('2023-01','2023-03-06','11:00',1,'01','05','Estadio Norte',0,NULL),
 ('2023-01','2023-03-04','12:00',2,'03','04','Parque Central',0,NULL),
 ('2023-01','2023-03-07','16:00',2,'04','03','Parque Central',0,NULL),
 ('2023-09','2023-04-01','09:00',1,'01','02','Estadio Norte',0,NULL);
)";
