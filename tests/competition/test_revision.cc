// "Revision de Datos": every result of a series against the lines uploaded for its game. A series with
// one planted fault of each kind reports exactly those games and checks; the 2019 season reports none.
#include "competition/CompetitionReports.h"
#include "competition/RepRevisionDatos.h"
#include "competition/RevisionDatos.h"
#include "platform/report/TextDump.h"
#include "reports/ReportTable.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <iostream>

using namespace competition;

namespace {

// One club in a game as uploaded: its batting (one batter) and its one pitcher's line.
struct Lado {
    QString equipo, bateador, lanzador;
    int resultado = 0; // its runs in Resultados
    int carreras = 0;  // its batting lines' runs
    int jugadas = 0;   // the runs of its plays
    int hits = 5, hr = 1, bb = 2, so = 4;
    int hitsP = 5, hrP = 1, bbP = 2, k = 4; // what its pitcher allowed and struck out
    int jg = 0, jp = 0, js = 0;
};

struct Juego {
    QString serie = "2022-01";
    int num = 0;
    std::array<Lado, 2> lados;
    bool resultado = true, lineas = true, forfeit = false;
};

// A game uploaded as it should be: the runs alike everywhere, each club's batting as the other club's
// pitcher allowed it, the decisions of the winner and the loser.
Juego juego(int num, int carVis, int carHom, bool categoria2 = false) {
    Juego j;
    j.num = num;
    j.lados[0] = {categoria2 ? "03" : "01", categoria2 ? "301" : "101", categoria2 ? "302" : "102"};
    j.lados[1] = {categoria2 ? "04" : "02", categoria2 ? "401" : "201", categoria2 ? "402" : "202"};
    for (int l : {0, 1}) {
        Lado& s = j.lados[l];
        s.resultado = s.carreras = s.jugadas = l == 0 ? carVis : carHom;
    }
    if (carVis != carHom) {
        j.lados[carVis > carHom ? 0 : 1].jg = 1;
        j.lados[carVis > carHom ? 1 : 0].jp = 1;
    }
    return j;
}

QString sqlDe(const QVector<Juego>& juegos) {
    QStringList out;
    for (const Juego& j : juegos) {
        const QString fecha = QStringLiteral("2022-03-%1 18:00:00").arg(j.num, 2, 10, QLatin1Char('0'));
        const Lado &v = j.lados[0], &h = j.lados[1];
        if (j.resultado)
            out << QStringLiteral(
                       "INSERT INTO Resultados (NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,"
                       "CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES "
                       "(%1,'%2','%3','%4','%5',%6,%7,'%8','%9','%10','S');")
                       .arg(j.num)
                       .arg(fecha, j.serie, v.equipo, h.equipo)
                       .arg(v.resultado)
                       .arg(h.resultado)
                       .arg(v.resultado >= h.resultado ? v.equipo : h.equipo,
                            v.resultado >= h.resultado ? h.equipo : v.equipo,
                            j.forfeit ? QStringLiteral("S") : QStringLiteral("N"));
        for (const Lado& s : j.lados)
            if (s.jugadas > 0 || j.resultado)
                out << QStringLiteral(
                           "INSERT INTO KELMARO_Jugadas (NUM_JUEGO_WEB,INNING,Cod_Equipo,CA) VALUES "
                           "(%1,1,'%2',%3),(%1,2,'%2',0);")
                           .arg(j.num)
                           .arg(s.equipo)
                           .arg(s.jugadas);
        if (!j.lineas)
            continue;
        for (int l : {0, 1}) {
            const Lado& s = j.lados[l];
            out << QStringLiteral(
                       "INSERT INTO Numeritos (Temporada,JuegoNumero,Fecha,Cod_Equipo,Cod_Jug,CodVisHom,"
                       "Orden,VB,H1,H4,CA,BB,SO,BE,IL,H,BBP,K,JG,JP,JS) VALUES "
                       "('%1',%2,'%3','%4','%5','%6',1,6,%7,%8,%9,%10,%11,0,0,0,0,0,0,0,0),"
                       "('%1',%2,'%3','%4','%12','%6',10,0,0,0,0,0,0,30,9,%13,%14,%15,%16,%17,%18);")
                       .arg(j.serie)
                       .arg(j.num)
                       .arg(fecha, s.equipo, s.bateador, QString::number(l + 1))
                       .arg(s.hits - s.hr)
                       .arg(s.hr)
                       .arg(s.carreras)
                       .arg(s.bb)
                       .arg(s.so)
                       .arg(s.lanzador)
                       .arg(s.hitsP)
                       .arg(s.bbP)
                       .arg(s.k)
                       .arg(s.jg)
                       .arg(s.jp)
                       .arg(s.js);
            out << QStringLiteral(
                       "INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,IP,"
                       "H,HR,BB,K,W,L,SV) VALUES ('%1','%2','%3',1,'1',1,9,%4,%5,%6,%7,%8,%9,%10);")
                       .arg(s.lanzador, fecha, j.serie)
                       .arg(s.hitsP)
                       .arg(s.hrP)
                       .arg(s.bbP)
                       .arg(s.k)
                       .arg(s.jg)
                       .arg(s.jp)
                       .arg(s.js);
        }
    }
    return out.join('\n');
}

// Series 2022-01: one fault of each kind, each in its own game; games 1 and 12 as they should be, game 11
// a forfeit without lines; game 13 between clubs of category 2 with a wrong line score. Series 2022-02:
// one good game.
QVector<Juego> juegos() {
    QVector<Juego> j{juego(1, 3, 2),  juego(2, 1, 5),  juego(3, 3, 1),       juego(4, 2, 0), juego(5, 4, 6),
                     juego(6, 0, 1),  juego(7, 2, 7),  juego(8, 6, 1),       juego(9, 0, 3), juego(10, 1, 2),
                     juego(11, 0, 9), juego(12, 2, 2), juego(13, 5, 4, true)};
    j[1].lados[1].jugadas = 4;  // 2: the home club's plays add up to 4 runs, not 5
    j[2].lados[0].carreras = 2; // 3: the visitor's batters scored 2, the result says 3
    j[3].lados[0].hits = 8;     // 4: the visitor hit 8, the home pitcher allowed 5
    j[4].lados[1].hrP = 0;      // 5: the home pitcher allowed no home run, the visitor hit 1
    j[5].lados[1].bb = 3;       // 6: the home club walked 3 times, the visitor's pitcher allowed 2
    j[6].lados[1].so = 5;       // 7: the home club struck out 5 times, the visitor's pitcher had 4
    j[7].lados[1].jp = 0;       // 8: the loser has no losing pitcher
    j[8].lineas = false;        // 9: a result without lines
    j[9].resultado = false;     // 10: lines without a result
    j[10].forfeit = true;       // 11: a forfeit, not checked
    j[10].lineas = false;
    j[12].lados[0].jugadas = 4; // 13: category 2
    Juego otra = juego(1, 2, 1);
    otra.serie = "2022-02";
    otra.num = 20;
    j << otra;
    return j;
}

struct RevisionLeague : LeagueFixture {
    RevisionLeague() : LeagueFixture("revision") {
        exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1),('2022-02','Segunda',1);
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1),('03','01','Osos',2,1),('04','01','Lobos',2,1);
)");
        exec(sqlDe(juegos()));
    }
};

RevisionLeague& revisionLeague() {
    static RevisionLeague* l = new RevisionLeague;
    return *l;
}

Problema problema(int num, const char* equipos, const QString& revision, const char* equipo,
                  const char* esperado, const char* encontrado) {
    return {num,       QDateTime(QDate(2022, 3, num), QTime(18, 0)), equipos, revision, equipo, esperado,
            encontrado};
}

QString texto(const Problema& p) {
    return QStringLiteral("%1 %2 %3 | %4 | %5 | %6 | %7")
        .arg(p.numJuego)
        .arg(p.fecha.toString(Qt::ISODate), p.equipos, p.revision, p.equipo, p.esperado, p.encontrado);
}

QStringList textos(const QVector<Problema>& problemas) {
    QStringList out;
    for (const Problema& p : problemas)
        out << texto(p);
    return out;
}

} // namespace

TEST(Revision, EachPlantedFaultIsReportedOnceAndNothingElse) {
    const DatosRevision datos = leerRevision(revisionLeague().context(), "2022-01");
    const char* tl = "Tigres - Leones";
    const QVector<Problema> categoria1{
        problema(2, tl, revision::CarrerasPizarra, "Leones", "5", "4"),
        problema(3, tl, revision::CarrerasBateo, "Tigres", "3", "2"),
        problema(4, tl, revision::Hits, "Tigres", "8", "5"),
        problema(5, tl, revision::Jonrones, "Tigres", "1", "0"),
        problema(6, tl, revision::BasesPorBolas, "Leones", "3", "2"),
        problema(7, tl, revision::Ponches, "Leones", "5", "4"),
        problema(8, tl, revision::Decisiones, "Leones", "G 0, P 1", "G 0, P 0"),
        problema(9, tl, revision::SinLineas, "Tigres", "bateo y picheo", "sin lineas"),
        problema(9, tl, revision::SinLineas, "Leones", "bateo y picheo", "sin lineas"),
        problema(10, tl, revision::SinLineas, "", "un resultado", "lineas sin resultado"),
    };
    const Revision una = revisar(datos, 1);
    EXPECT_EQ(textos(una.problemas), textos(categoria1));
    EXPECT_EQ(una.juegosRevisados, 10); // 1 to 9 and 12; 10 has no result, 11 is a forfeit

    QVector<Problema> todas = categoria1;
    todas << problema(13, "Osos - Lobos", revision::CarrerasPizarra, "Osos", "5", "4");
    const Revision todos = revisar(datos, 0);
    EXPECT_EQ(textos(todos.problemas), textos(todas));
    EXPECT_EQ(todos.juegosRevisados, 11);
    EXPECT_EQ(revisar(datos, 2).juegosRevisados, 1);
}

// A second save, and a tie with a decision: "Decisiones" for the game, and for the club of the tie.
TEST(Revision, DecisionsOfTiesAndSaves) {
    DatosRevision d;
    d.nombres = {{"01", "Tigres"}, {"02", "Leones"}};
    LineasEquipo bien;
    bien.equipo = "01";
    bien.bateadores = bien.lanzadores = 1;
    d.resultados = {{1, QDateTime(QDate(2022, 3, 1), QTime(18, 0)), {"01", "02"}, {3, 2}, false},
                    {2, QDateTime(QDate(2022, 3, 2), QTime(18, 0)), {"01", "02"}, {2, 2}, false}};
    d.pizarra[1] = {{"01", 3}, {"02", 2}};
    d.pizarra[2] = {{"01", 2}, {"02", 2}};
    std::array<LineasEquipo, 2> uno{bien, bien}, dos{bien, bien};
    uno[1].equipo = dos[1].equipo = "02";
    uno[0].carreras = 3;
    uno[1].carreras = 2;
    uno[0].ganados = 1;
    uno[1].perdidos = 1;
    uno[0].salvados = 1;
    uno[1].salvados = 1;
    dos[0].carreras = dos[1].carreras = 2;
    dos[1].ganados = 1;
    d.lineas[1] = uno;
    d.lineas[2] = dos;
    EXPECT_EQ(
        textos(revisar(d, 0).problemas),
        (QStringList{"1 2022-03-01T18:00:00 Tigres - Leones | Decisiones |  | JS 0 a 1 | JS 2",
                     "2 2022-03-02T18:00:00 Tigres - Leones | Decisiones | Leones | G 0, P 0 | G 1, P 0"}));
}

TEST(Revision, ReportRowsSummaryAndNoProblems) {
    registerReports();
    league::Seleccion s;
    s.serie = "2022-01";
    const report::Document doc = reports::runReport("proofing", revisionLeague().context(), s);
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.title, "Revision de Datos");
    const QString text = report::documentText(doc);
    for (const char* expected : {"Revision de Datos\nSerie Primera (2022-01)\n",
                                 "Juego\tFecha\tEquipos\tRevision\tEquipo\tEsperado\tEncontrado",
                                 "2\t2022-03-02\tTigres - Leones\tCarreras (pizarra)\tLeones\t5\t4",
                                 "13\t2022-03-13\tOsos - Lobos\tCarreras (pizarra)\tOsos\t5\t4",
                                 "Juegos revisados: 11    Problemas encontrados: 11"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    s.categoria = 1;
    const QString una = report::documentText(reports::runReport("proofing", revisionLeague().context(), s));
    EXPECT_TRUE(una.contains("Serie Primera (2022-01), Categoria Juvenil\n")) << una.toStdString();
    EXPECT_FALSE(una.contains("Osos")) << una.toStdString();
    EXPECT_TRUE(una.contains("Juegos revisados: 10    Problemas encontrados: 10")) << una.toStdString();

    s.serie = "2022-02";
    const QString limpia =
        report::documentText(reports::runReport("proofing", revisionLeague().context(), s));
    EXPECT_TRUE(limpia.contains("\nSin problemas\n")) << limpia.toStdString();
    EXPECT_TRUE(limpia.contains("Juegos revisados: 1    Problemas encontrados: 0")) << limpia.toStdString();

    s.serie = "2021-01";
    EXPECT_THROW(reports::runReport("proofing", revisionLeague().context(), s), reports::SelectionError);
    s.categoria = 0;
    EXPECT_THROW(reports::runReport("proofing", revisionLeague().context(), s), reports::SelectionError);
}

// The official 2019 season: every game adds up.
TEST(RevisionMlb2019, NoProblemInTheSeason) {
    QElapsedTimer timer;
    timer.start();
    const Revision r = revisar(leerRevision(mlb2019().context(), "2019-01"), 0);
    std::cout << "[ proofing ] mlb2019, read and checked: " << timer.elapsed() << " ms" << std::endl;
    EXPECT_EQ(r.juegosRevisados, 2429);
    EXPECT_TRUE(r.problemas.isEmpty()) << textos(r.problemas).mid(0, 20).join('\n').toStdString();
}
