-- A small league for the demo: two member leagues, one category, four teams with a few players,
-- one series with a few games. The full demo league is generated separately.
INSERT INTO Ligas_Liga VALUES ('01','LVN'),('02','LVS');
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Divisiones VALUES (1,'Norte',1,'01'),(2,'Sur',1,'02');
INSERT INTO Equipos (Codigo, CodigoLiga, Nombre, NombreCorto, Cod_Categoria, Cod_Division) VALUES
  ('01','01','Tigres del Cibao','TIG',1,1),('02','01','Aguilas de Santiago','AGU',1,1),
  ('03','02','Leones del Este','LEO',1,2),('04','02','Toros de La Romana','TOR',1,2);
INSERT INTO Jugadores VALUES
  ('101','Juan Carlos','Perez Gomez','2008-04-12','01','01','A','SS','D','D','7'),
  ('102','Miguel','Rodriguez','2007-11-02','01','01','A','P','I','I','21'),
  ('103','José Ángel','Núñez','2008-01-30','01','01','A','C','D','D',NULL),
  ('201','Luis','Martinez Diaz','2007-06-15','02','01','A','CF','A','D','10'),
  ('202','Pedro','Sanchez','2008-09-09','02','01','A','P','D','D','33'),
  ('301','Rafael','Castillo','2007-03-21','03','02','A','1B','I','I','44'),
  ('302','Andrés','Peña','2008-12-01','03','02','I','P','D','D','18'),
  ('401','Carlos','Reyes Santana','2007-08-08','04','02','A','2B','D','D','5');
INSERT INTO Tipos_Series VALUES ('01','Temporada Regular'),('02','Serie Final');
INSERT INTO Series (Codigo, Descripcion, Categoria, Tipo_Serie, Dedicada, Cerrada) VALUES
  ('2026-01','Torneo Juvenil 2026',1,'01','A los voluntarios','N');
INSERT INTO Resultados VALUES
  (1,'2026-10-03 10:00:00','2026-01','02','01',3,5,'01','02','N','S',NULL,'2026-10-03 14:00:00'),
  (2,'2026-10-03 13:00:00','2026-01','04','03',4,4,'03','04','N','N','Empate por lluvia','2026-10-03 18:00:00'),
  (3,'2026-10-10 10:00:00','2026-01','03','01',0,9,'01','03','S','S','Forfeit','2026-10-10 12:00:00');
INSERT INTO Calendario (Serie, Fecha, Hora, Categoria, Cod_Vis, Cod_Hom, Estadio, Suspendido, Nota) VALUES
  ('2026-01','2026-10-17','10:00:00',1,'01','02','Estadio Cibao',0,NULL),
  ('2026-01','2026-10-17','13:00:00',1,'03','04','Estadio Francisco Micheli',1,'Suspendido por lluvia');
INSERT INTO Posiciones VALUES (1,'P'),(2,'C'),(3,'1B'),(4,'2B'),(5,'3B'),(6,'SS'),(7,'LF'),(8,'CF'),(9,'RF'),(10,'DH');
