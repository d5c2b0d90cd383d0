/*
 * Seeds what the games-per-league report reads: users, currencies, league settings and
 * user-to-league access in the central database, then uploaded games in the results table of each
 * league database.
 */
#include "support/GamesFixture.h"

GamesFixture::GamesFixture() : CentralFixture(true) {
    // One multi-statement script, with each password run through AES_ENCRYPT with the fixture's
    // key. User 13 gets no access rows and appears only as T1's partner, and the repeated
    // ('T1',12) row gives user 12 the same league twice.
    central->exec(
        QStringLiteral(
            "INSERT INTO Usuarios (UserID, nombre, Clave, Bloqueado, Tipo_Usuario) VALUES"
            " (11,'Eva Soto',AES_ENCRYPT('Once11','%1'),0,'01'),"
            " (12,'Fabio Luna',AES_ENCRYPT('Doce12','%1'),0,'01'),"
            " (13,'Gina Mora',AES_ENCRYPT('x','%1'),0,'01');"
            "INSERT INTO Monedas VALUES ('US','Dolar'),('DO','Peso dominicano');"
            "UPDATE LIGAS_Kelmaro SET Moneda='US', CodigoSocio=13, PagoXJuego=3, Porc_Socio=0.25"
            " WHERE Codigo='T1';"
            "UPDATE LIGAS_Kelmaro SET Moneda='DO', CodigoSocio=NULL, PagoXJuego=1250.5, Porc_Socio=0"
            " WHERE Codigo='T2';"
            "INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES "
            "('T2',11),('T1',11),('T1',12),('T1',12);")
            .arg(aesKey));
    // The first two and last two uploads sit one second either side of a month start. A month
    // filter must keep its last second and drop the next, leaving ten of the twelve inside.
    league->exec(
        QStringLiteral("INSERT INTO Resultados (CodigoTorneo, NumJuego, FechaSubido) VALUES"
                       " ('2024-01',1,'2024-04-30 23:59:59'),('2024-01',2,'2024-05-01 00:00:00'),"
                       " ('2024-01',3,'2024-05-10 12:00:00'),('2024-01',4,'2024-05-11 12:00:00'),"
                       " ('2024-01',5,'2024-05-12 12:00:00'),('2024-01',6,'2024-05-13 12:00:00'),"
                       " ('2024-01',7,'2024-05-14 12:00:00'),('2024-01',8,'2024-05-15 12:00:00'),"
                       " ('2024-01',9,'2024-05-16 12:00:00'),('2024-01',10,'2024-05-17 12:00:00'),"
                       " ('2024-01',11,'2024-05-31 23:59:59'),('2024-01',12,'2024-06-01 00:00:00');"));
    // All four uploads of the second league fall inside the same month.
    league2->exec(
        QStringLiteral("INSERT INTO Resultados (CodigoTorneo, NumJuego, FechaSubido) VALUES"
                       " ('2024-01',1,'2024-05-02 10:00:00'),('2024-01',2,'2024-05-03 10:00:00'),"
                       " ('2024-01',3,'2024-05-04 10:00:00'),('2024-01',4,'2024-05-05 10:00:00');"));
}
