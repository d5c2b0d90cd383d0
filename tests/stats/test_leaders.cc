#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "reports/ReportTable.h"
#include "stats/Lideres.h"
#include "stats/RepTOPLideres.h"
#include "stats/StatsReports.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/ScopedUi.h"
#include "support/WebFolder.h"

#include <QLocale>
#include <atomic>
#include <clocale>
#include <gtest/gtest.h>
#include <thread>

using league::Vista;
using report::mm;

namespace {

// The leader categories the tests use: ID 1 and 10 with their minimums, ID 5 with a HAVING fragment that
// must be ignored, ID 7 in which nobody has a stolen base.
const char* const Categorias = R"(
INSERT INTO Encasillados_TOP (ID,ENCASILLADO,PARA_CANTIDAD,PARA_HAVING,PARA_TURNOS,PARA_ORDER_BY,TIPO,`FROM`) VALUES
 (1,'PROMEDIO DE BATEO','round(SUM(H)/SUM(AB),3) AS Cantidad','Having SUM(PA) >=','SUM(PA) as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo'),
 (2,'HITS','SUM(H) AS Cantidad',NULL,'0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo'),
 (3,'HOME RUNS','SUM(HR) AS Cantidad',NULL,'0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo'),
 (5,'CARRERAS','SUM(R) AS Cantidad','Having SUM(PA) >=','0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo'),
 (7,'BASES ROBADAS','SUM(SB) AS Cantidad',NULL,'0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo'),
 (10,'EFECTIVIDAD','round(SUM(ER)*9/SUM(IP),2) AS Cantidad','Having SUM(IP) >=','SUM(IP) as Turnos,','Order by Cantidad Asc, Nombre Asc','PICHEO','From PitchersHISTORIAL,Jugadores,Equipos Where PitchersHISTORIAL.Player = Jugadores.Codigo'),
 (12,'PONCHES','SUM(K) AS Cantidad',NULL,'0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc','PICHEO','From PitchersHISTORIAL,Jugadores,Equipos Where PitchersHISTORIAL.Player = Jugadores.Codigo');
)";

// Category 1 (INFANTIL): Tigres and Leones; category 2: Osos. Series 2022-01, 2022-02 and 2023-01.
//   2022-01, game type 1: hits 10, 9, 9, 7 and two players named Juan Perez of one club with 1 each;
//     Ciro has 45 plate appearances, below the minimum 45.5, and the most runs; ERA 2.57, 2.57, 3.00 and
//     Poco Tiempo's 0.45 in 20 innings, below the minimum 21, with the most strikeouts.
//   2022-01, other lines: Eva's 91 plate appearances in a game of type 2 (the largest of the period) and
//     the 40 innings of a pitcher of category 2 (the largest): the minimums 45.5 and 21.
//   2022-02: Ana 5 hits more, Cero Limpio's 30 scoreless innings without a strikeout. 2023-01: Beto 20 hits.
const char* const Datos = R"(
INSERT INTO CATEGORIAS VALUES (1,'INFANTIL',10,12,'01'),(2,'JUVENIL',13,15,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera Serie',1),('2022-02','Segunda Serie',1),('2023-01','Otra',1);
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1),('03','01','Osos',2,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo) VALUES
 ('101','Ana','Uno','01'),('102','Beto','Dos','01'),('103','Ciro','Tres','02'),('104','Dario','Cuatro','02'),
 ('105','Eva','Cinco','01'),('106','Juan','Perez','01'),('107','Juan','Perez','01'),
 ('201','Pedro','Lanza','01'),('202','Pablo','Tira','02'),('204','Pepe','Poco','02'),('205','Cero','Limpio','01'),
 ('206','Tiempo','Poco','02'),
 ('301','Oso','Grande','03'),('302','Oscar','Brazo','03');
INSERT INTO BattersHISTORIAL (Player,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,HR) VALUES
 ('101','2022-01',1,'1',10,50,40,1,10,3),
 ('102','2022-01',1,'1',10,46,40,0,9,0),
 ('103','2022-01',1,'1',10,45,30,5,9,0),
 ('104','2022-01',1,'1',12,60,50,0,7,1),
 ('106','2022-01',1,'1',3,10,10,0,1,0),
 ('107','2022-01',1,'1',3,10,10,0,1,0),
 ('105','2022-01',1,'2',20,91,90,9,50,5),
 ('301','2022-01',2,'1',20,80,70,9,30,9),
 ('101','2022-02',1,'1',2,10,10,0,5,1),
 ('102','2023-01',1,'1',20,80,80,0,20,0);
INSERT INTO PitchersHISTORIAL (Player,CodigoTorneo,Categoria,TipoJuego,G,IP,ER,K) VALUES
 ('201','2022-01',1,'1',4,21,6,10),
 ('202','2022-01',1,'1',5,28,8,10),
 ('204','2022-01',1,'1',5,27,9,5),
 ('206','2022-01',1,'1',5,20,1,12),
 ('302','2022-01',2,'1',8,40,10,30),
 ('205','2022-02',1,'1',5,30,0,0);
)";

struct LeadersLeague {
    WebFolder web{"leaders"};
    LeagueFixture league{"leaders", settings()};

    LeadersLeague() {
        web.write("imagenes/liga/101.jpg", encodedImage(QSize(37, 23), "JPEG"));
        league.exec(Datos);
        league.exec(Categorias);
    }
    config::Settings settings() const {
        config::Settings s;
        s.webBaseUrl = web.url();
        s.imageTimeoutMs = 3000;
        return s;
    }
};

LeadersLeague& leadersLeague() {
    static LeadersLeague* l = new LeadersLeague;
    return *l;
}

league::Seleccion infantil(const QString& serie, int top = 5) {
    league::Seleccion s;
    s.categoria = 1;
    s.descripcionCategoria = "INFANTIL";
    s.serie = serie;
    s.year = serie.left(4);
    s.descripcionSerie = serie == "2022-01" ? "Primera Serie" : QString();
    s.vista = Vista::Serie;
    s.top = top;
    return s;
}

league::Seleccion porAno(const QString& year) {
    league::Seleccion s = infantil({});
    s.year = year;
    s.vista = Vista::Ano;
    return s;
}

// The leaders of one category as "rank name quantity", in the order read back.
QStringList lideres(const stats::LideresCalculados& c, const QString& encasillado) {
    const auto col = [&](const char* name) { return c.campos.indexOf(QString::fromLatin1(name)); };
    QStringList out;
    for (const QVariantList& row : c.filas)
        if (row[col("EnCasillado")].toString() == encasillado)
            out << QStringLiteral("%1 %2 %3")
                       .arg(row[col("Rank")].toInt())
                       .arg(row[col("Jugador")].toString(), QString::number(row[col("Cantidad")].toDouble()));
    return out;
}

QStringList categoriasDe(const stats::LideresCalculados& c) {
    QStringList out;
    const int col = c.campos.indexOf("EnCasillado");
    for (const QVariantList& row : c.filas)
        if (out.isEmpty() || out.last() != row[col].toString())
            out << row[col].toString();
    return out;
}

QStringList tablaDeTrabajo(const LeagueFixture& f) {
    db::Query q;
    q.setConnection(f.connection.get());
    q.setSql("SELECT EnCasillado, COUNT(*) AS n FROM TopLideresPIVOT GROUP BY EnCasillado ORDER BY "
             "MIN(Secuencia)");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.text("EnCasillado") + " " + q.text("n");
    return out;
}

} // namespace

TEST(LeadersQueries, DenseRanksAtFourDecimals) {
    const struct {
        QVector<QVariant> cantidades;
        QVector<int> ranks;
    } cases[] = {
        {{10, 9, 9, 7}, {1, 2, 2, 3}},
        {{2.57, 2.57, 3.00}, {1, 1, 2}},
        {{0.33331, 0.33334, 0.3334}, {1, 1, 2}}, // equal to four decimals, then not
        {{QVariant(), 0, 1}, {1, 1, 2}},         // an empty quantity counts as 0
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::rangos(c.cantidades), c.ranks);
}

TEST(LeadersQueries, MinimumsArePlainDecimals) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant("45.5000"), "45.5"}, {QVariant(46.0), "46"},
        {QVariant(21.0), "21"},        {QVariant(), "0"},
        {QVariant(QString()), "0"},    {QVariant(1234567.25), "1234567.25"},
        {QVariant(1e-7), "0.0000001"}, {QVariant(3e20), "300000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::decimalPlano(c.value), c.text) << c.value.toString().toStdString();

    stats::Encasillado e{1,
                         "PROMEDIO",
                         "SUM(PA) as Turnos,",
                         "SUM(H) AS Cantidad",
                         "From X Where 1",
                         "Having SUM(PA) >=",
                         "Order by Cantidad Desc",
                         "BATEO"};
    const QStringList sql = stats::sqlTopLideres(e, Vista::Serie, {"45.5", "21"}, 7);
    EXPECT_TRUE(sql.contains("Having SUM(PA) >= 45.5")) << sql.join('\n').toStdString();
    EXPECT_EQ(sql.last(), " Limit 7");
    e.id = 10;
    EXPECT_TRUE(stats::sqlTopLideres(e, Vista::Ano, {"45.5", "21"}, 5).contains("Having SUM(PA) >= 21"));
    e.id = 5; // any other category ignores its HAVING
    EXPECT_FALSE(stats::sqlTopLideres(e, Vista::Ano, {"45.5", "21"}, 5).join('\n').contains("Having"));

    // The whole computation with a decimal comma around it.
    const stats::LideresCalculados c =
        stats::InsertaTopLideres(leadersLeague().league.context(), infantil("2022-01"));
    EXPECT_EQ(lideres(c, "PROMEDIO DE BATEO"),
              (QStringList{"1 Uno, Ana 0.25", "2 Dos, Beto 0.225", "3 Cuatro, Dario 0.14"}));
    std::setlocale(LC_NUMERIC, kept.c_str());
    QLocale::setDefault(QLocale::c());
}

TEST(Leaders, MinimumsOverEveryCategoryAndGameType) {
    const login::LeagueContext league = leadersLeague().league.context();
    const struct {
        league::Seleccion s;
        const char* turnos;
        const char* innings;
    } cases[] = {
        {infantil("2022-01"), "45.5", "21"}, // 91 plate appearances of type 2, 40 innings of category 2
        {infantil("2022-02"), "5", "16"},
        {porAno("2022"), "45.5", "21"},
        {porAno("2021"), "0", "0"}, // no lines: empty minimums
    };
    for (const auto& c : cases) {
        const stats::Minimos m = stats::minimosDelPeriodo(league, c.s);
        EXPECT_EQ(m.turnos, c.turnos) << c.s.serie.toStdString() << c.s.year.toStdString();
        EXPECT_EQ(m.innings, c.innings) << c.s.serie.toStdString() << c.s.year.toStdString();
    }
}

TEST(Leaders, RankedLeadersOfASeries) {
    const stats::LideresCalculados c =
        stats::InsertaTopLideres(leadersLeague().league.context(), infantil("2022-01", 10));
    // Categories in ID order; nobody stole a base, so that category has no leaders at all.
    EXPECT_EQ(categoriasDe(c),
              (QStringList{"PROMEDIO DE BATEO", "HITS", "HOME RUNS", "CARRERAS", "EFECTIVIDAD", "PONCHES"}));
    // Game type 2 (Eva) does not count; the two Juan Perez are two players.
    EXPECT_EQ(lideres(c, "HITS"), (QStringList{"1 Uno, Ana 10", "2 Dos, Beto 9", "2 Tres, Ciro 9",
                                               "3 Cuatro, Dario 7", "4 Perez, Juan 1", "4 Perez, Juan 1"}));
    // Zero leaders are removed.
    EXPECT_EQ(lideres(c, "HOME RUNS"), (QStringList{"1 Uno, Ana 3", "2 Cuatro, Dario 1"}));
    // ID 5 ignores its HAVING: Ciro, below the minimum, leads.
    EXPECT_EQ(lideres(c, "CARRERAS"), (QStringList{"1 Tres, Ciro 5", "2 Uno, Ana 1"}));
    // ID 10 keeps the minimum of 21 innings: Poco Tiempo's 0.45 in 20 is out; he leads strikeouts.
    EXPECT_EQ(lideres(c, "EFECTIVIDAD"),
              (QStringList{"1 Lanza, Pedro 2.57", "1 Tira, Pablo 2.57", "2 Poco, Pepe 3"}));
    EXPECT_EQ(lideres(c, "PONCHES"),
              (QStringList{"1 Poco, Tiempo 12", "2 Lanza, Pedro 10", "2 Tira, Pablo 10", "3 Poco, Pepe 5"}));
    // The work table holds what was read back, teams and codes included.
    EXPECT_EQ(tablaDeTrabajo(leadersLeague().league),
              (QStringList{"PROMEDIO DE BATEO 3", "HITS 6", "HOME RUNS 2", "CARRERAS 2", "EFECTIVIDAD 3",
                           "PONCHES 4"}));
}

TEST(Leaders, ByYearEverySeriesOfTheYearAndZeroLeadsOnlyInEfectividad) {
    const stats::LideresCalculados c =
        stats::InsertaTopLideres(leadersLeague().league.context(), porAno("2022"));
    EXPECT_EQ(lideres(c, "HITS"), (QStringList{"1 Uno, Ana 15", "2 Dos, Beto 9", "2 Tres, Ciro 9",
                                               "3 Cuatro, Dario 7", "4 Perez, Juan 1"}));
    EXPECT_EQ(lideres(c, "EFECTIVIDAD"), (QStringList{"1 Limpio, Cero 0", "2 Lanza, Pedro 2.57",
                                                      "2 Tira, Pablo 2.57", "3 Poco, Pepe 3"}));
    // Cero Limpio's 0 strikeouts are taken out; Ana's 4 home runs span both series.
    EXPECT_FALSE(lideres(c, "PONCHES").join('|').contains("Limpio"));
    EXPECT_EQ(lideres(c, "HOME RUNS"), (QStringList{"1 Uno, Ana 4", "2 Cuatro, Dario 1"}));
}

TEST(Leaders, TopOutsideOneToTenIsRefused) {
    for (int top : {0, 11})
        EXPECT_THROW(stats::InsertaTopLideres(leadersLeague().league.context(), infantil("2022-01", top)),
                     reports::SelectionError);
}

TEST(Leaders, EmptyCategoriesTableGivesNoPages) {
    LeagueFixture f("leaders_empty");
    f.exec(Datos);
    f.exec("INSERT INTO TopLideresPIVOT (`Rank`,Jugador,EnCasillado,Cantidad) VALUES (1,'Viejo','HITS',3);");
    stats::registerReports();
    ScopedUi scripted;
    const report::Document doc = reports::runReport("leaders", f.context(), infantil("2022-01"));
    EXPECT_TRUE(doc.pages.empty());
    EXPECT_TRUE(tablaDeTrabajo(f).isEmpty()); // the last computation had no leaders
    EXPECT_EQ(scripted.messages(), QStringList{"Pulse ENTER para ver el Reporte."});
}

TEST(Leaders, BrokenFragmentStopsTheRunAndKeepsTheCategoriesBeforeIt) {
    LeagueFixture f("leaders_broken");
    f.exec(Datos);
    f.exec(Categorias);
    f.exec("UPDATE Encasillados_TOP SET PARA_CANTIDAD = 'SUM(NoExiste) AS Cantidad' WHERE ID = 5;"
           "UPDATE Encasillados_TOP SET PARA_CANTIDAD = 'SUM(H) AS Total', PARA_ORDER_BY = 'Order by Total' "
           "WHERE ID = 12;");
    stats::registerReports();
    ScopedUi scripted;
    try {
        reports::runReport("leaders", f.context(), infantil("2022-01"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().startsWith("CARRERAS: ")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("NoExiste")) << e.text().toStdString();
    }
    EXPECT_TRUE(scripted.messages().isEmpty());
    // The zero leaders of the completed categories were not deleted.
    EXPECT_EQ(tablaDeTrabajo(f), (QStringList{"PROMEDIO DE BATEO 3", "HITS 5", "HOME RUNS 5"}));

    // A category that does not yield the columns of a leader stops the run the same way.
    f.exec("UPDATE Encasillados_TOP SET PARA_CANTIDAD = 'SUM(R) AS Cantidad' WHERE ID = 5;");
    try {
        stats::InsertaTopLideres(f.context(), infantil("2022-01"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.text(), "PONCHES: la consulta no da la columna Cantidad.");
    }
}

// Two users of one league compute at once, each their own category: neither ever reads the other's rows.
TEST(Leaders, TwoUsersAtOnceReadOnlyTheirOwnLeaders) {
    LeadersLeague& l = leadersLeague();
    std::atomic<int> foreign{0}, failures{0};
    const auto user = [&](int categoria, const QString& team, const char* name) {
        db::Connection connection(QString::fromLatin1(name));
        connection.setSettings(l.league.connection->settings());
        login::LeagueContext league = l.league.context();
        league.connection = &connection;
        league::Seleccion s = infantil("2022-01", 10);
        s.categoria = categoria;
        for (int i = 0; i < 15; ++i) {
            try {
                const stats::LideresCalculados c = stats::InsertaTopLideres(league, s);
                const int col = c.campos.indexOf("Cod_Equipo");
                for (const QVariantList& row : c.filas)
                    foreign += team.contains(row[col].toString()) ? 0 : 1;
                failures += c.filas.empty() ? 1 : 0;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        }
    };
    std::thread one(user, 1, QStringLiteral("01 02"), "usuario1");
    std::thread two(user, 2, QStringLiteral("03"), "usuario2");
    one.join();
    two.join();
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(failures, 0);
}

TEST(LeadersReport, GroupsTrophiesAndTitles) {
    stats::registerReports();
    ScopedUi scripted;
    const report::Document doc =
        reports::runReport("leaders", leadersLeague().league.context(), infantil("2022-01"));
    EXPECT_EQ(scripted.messages(), QStringList{"Pulse ENTER para ver el Reporte."});
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.title, "Reporte");

    const auto headers = bandsNamed(doc, "PageHeaderBand1");
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(texts(*headers[0]), (QStringList{"Liga de Prueba", "Ranking Top 5, Categoria  INFANTIL",
                                               "Correspondiente a Primera Serie"}));
    QStringList groups;
    for (const auto* band : bandsNamed(doc, "GroupHeaderBand1")) {
        groups << texts(*band);
        const report::TextItem* t = textItems(*band).front();
        EXPECT_TRUE(t->font.bold && t->font.italic);
        EXPECT_EQ(t->color, QColor(128, 0, 0));
    }
    // The rate categories say under their names the minimum their leaders reached (Ciro's 45 plate
    // appearances and Poco Tiempo's 20 innings fall short); ID 5's HAVING is not used, so no line.
    EXPECT_EQ(groups,
              (QStringList{"PROMEDIO DE BATEO", "Minimo: 45.5 apariciones al plato", "HITS", "HOME RUNS",
                           "CARRERAS", "EFECTIVIDAD", "Minimo: 21.0 innings lanzados", "PONCHES"}));

    // Every first place, ties included, shows the trophy (at the left) and the red dot (under the
    // quantity); the quantity is white on navy; Ana's photo is on the server.
    int primeros = 0;
    for (const auto* band : bandsNamed(doc, "DetailBand1")) {
        const auto at = [&](double x) -> const report::TextItem* {
            for (const auto* t : textItems(*band))
                if (qAbs(t->box.left() - band->box.left() - mm(x)) < 1)
                    return t;
            return nullptr;
        };
        const report::TextItem* rank = at(1);
        const report::TextItem* jugador = at(28);
        const report::TextItem* cantidad = at(72);
        ASSERT_TRUE(rank && jugador && cantidad) << texts(*band).join('|').toStdString();
        const bool primero = rank->text == "1";
        primeros += primero ? 1 : 0;
        bool trofeo = false, punto = false;
        QSize foto;
        for (const auto& item : band->items)
            if (const auto* image = std::get_if<report::ImageItem>(&item)) {
                const double x = image->box.left() - band->box.left();
                trofeo = trofeo || qAbs(x - mm(1)) < 1;
                punto = punto || qAbs(x - mm(81)) < 1;
                if (qAbs(x - mm(15)) < 1)
                    foto = image->image.size();
            }
        EXPECT_EQ(trofeo, primero) << jugador->text.toStdString();
        EXPECT_EQ(punto, primero) << jugador->text.toStdString();
        if (jugador->text == "Uno, Ana") {
            EXPECT_EQ(foto, QSize(37, 23));
        }
        EXPECT_EQ(cantidad->color, QColor(Qt::white));
    }
    EXPECT_EQ(primeros, 7); // one per category, two in EFECTIVIDAD
}

// Quantities of innings and the innings minimum as scorers write them, or as computed with the setting;
// the report is a function of what the run computed.
TEST(LeadersReport, InningsInThirdsUnlessTheSettingAsks) {
    const stats::LideresCalculados c{
        {"Secuencia", "Rank", "Jugador", "Cod_Jugador", "Equipo", "Cod_Equipo", "EnCasillado", "Cantidad",
         "Bateo_Picheo", "ID"},
        {{1, 1, "Uno, Ana", "101", "Tigres", "01", "PROMEDIO DE BATEO", 0.25, "BATEO", 1},
         {2, 1, "Lanza, Pedro", "201", "Tigres", "01", "EFECTIVIDAD", 2.57, "PICHEO", 10},
         {3, 1, "Tira, Pablo", "202", "Leones", "02", "INNINGS LANZADOS", 22.7, "PICHEO", 14},
         {4, 2, "Lanza, Pedro", "201", "Tigres", "01", "INNINGS LANZADOS", 21, "PICHEO", 14}},
        {"45.5", "112.4999995"},
        {14}};
    const struct {
        config::InningsDisplay innings;
        QStringList groups;
        QStringList cantidades;
    } cases[] = {
        {config::InningsDisplay::Thirds,
         {"PROMEDIO DE BATEO", "Minimo: 45.5 apariciones al plato", "EFECTIVIDAD",
          "Minimo: 112.2 innings lanzados", "INNINGS LANZADOS"},
         {"0.25", "2.57", "22.2", "21.0"}},
        {config::InningsDisplay::Decimal,
         {"PROMEDIO DE BATEO", "Minimo: 45.5 apariciones al plato", "EFECTIVIDAD",
          "Minimo: 112.4999995 innings lanzados", "INNINGS LANZADOS"},
         {"0.25", "2.57", "22.7", "21"}},
    };
    for (const auto& k : cases) {
        login::LeagueContext league = leadersLeague().league.context();
        league.settings.innings = k.innings;
        const report::Document doc = TFRepTOPLideres::run(league, {c, "Ranking", "Periodo"});
        QStringList groups, cantidades;
        for (const auto* band : bandsNamed(doc, "GroupHeaderBand1"))
            groups << texts(*band);
        for (const auto* band : bandsNamed(doc, "DetailBand1"))
            for (const auto* t : textItems(*band))
                if (qAbs(t->box.left() - band->box.left() - mm(72)) < 1)
                    cantidades << t->text;
        EXPECT_EQ(groups, k.groups);
        EXPECT_EQ(cantidades, k.cantidades);
    }
}

TEST(LeadersReport, Titles) {
    EXPECT_EQ(tituloRanking(5, "INFANTIL"), "Ranking Top 5, Categoria  INFANTIL");
    // Twenty characters from the space after the code: the description loses its last one.
    EXPECT_EQ(tituloRanking(10, "ABCDEFGHIJKLMNOPQRST"), "Ranking Top 10, Categoria  ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(tituloPeriodo(porAno("2022")), "Correspondiente a 2022");
    EXPECT_EQ(tituloPeriodo(infantil("2022-01")), "Correspondiente a Primera Serie");
}

namespace {

// Every leader of a category as "name quantity" from its own query, the zero rows taken out as the
// computation does. Players of one name and quantity come in no particular order: codes are left out.
QStringList propios(const LeagueFixture& f, const league::Seleccion& s, const stats::Encasillado& e,
                    const stats::Minimos& minimos) {
    db::Query q;
    q.setConnection(f.connection.get());
    q.setSql(stats::sqlTopLideres(e, s.vista, minimos, s.top));
    q.setParam("Xcategoria", s.categoria);
    q.setParam(stats::parametroPeriodo(s.vista), s.porAno() ? s.year : s.serie);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        if (q.isNull("Cantidad") || q.asDouble("Cantidad") != 0 || e.nombre == "EFECTIVIDAD")
            out << q.text("Nombre") + " " + QString::number(q.asDouble("Cantidad"));
    return out;
}

QVariant estado(const LeagueFixture& f, const QString& sql) {
    db::Query q;
    q.setConnection(f.connection.get());
    q.setSql(sql);
    q.open();
    return q.value(0, q.fieldNames().last());
}

} // namespace

// The categories of one FROM are summed in one pass and ranked from the sums: each category's leaders are
// those of its own query, also where a quantity divides by zero, and a category whose order names what
// only its own query has, or whose fragments are not plain columns, runs alone.
TEST(Leaders, CategoriesSummedInOnePassRankAsTheirOwnQueries) {
    LeagueFixture f("leaders_sums");
    f.exec(Datos);
    f.exec(Categorias);
    f.exec(
        "INSERT INTO BattersHISTORIAL (Player,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,HR,SB) VALUES"
        " ('105','2022-01',1,'1',1,2,0,1,0,0,1);"
        "INSERT INTO Encasillados_TOP "
        "(ID,ENCASILLADO,PARA_CANTIDAD,PARA_HAVING,PARA_TURNOS,PARA_ORDER_BY,TIPO,"
        "`FROM`) VALUES"
        " (20,'PROMEDIO CRUDO','SUM(H)/SUM(AB) AS Cantidad',NULL,'0.00 as Turnos,','Order by Cantidad Desc, "
        "Nombre Asc','BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = "
        "Jugadores.Codigo'),"
        " (21,'JUEGOS','SUM(G) AS Cantidad',NULL,'0.00 as Turnos,','Order by SUM(G) Desc, Nombre Asc',"
        "'BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo'),"
        " (22,'TURNOS','SUM(AB) Cantidad',NULL,'0.00 as Turnos,','Order by Cantidad Desc, Nombre Asc',"
        "'BATEO','From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = "
        "Jugadores.Codigo');");
    const QString modo = estado(f, "SELECT @@SESSION.sql_mode AS m").toString();
    ASSERT_TRUE(modo.contains("ERROR_FOR_DIVISION_BY_ZERO")) << modo.toStdString();

    league::Seleccion year = porAno("2022");
    year.top = 10;
    for (const league::Seleccion& s : {infantil("2022-01", 3), year}) {
        const stats::LideresCalculados c = stats::InsertaTopLideres(f.context(), s);
        // The session's mode is as it was.
        EXPECT_EQ(estado(f, "SELECT @@SESSION.sql_mode AS m").toString(), modo);

        const auto col = [&](const char* name) { return c.campos.indexOf(QString::fromLatin1(name)); };
        db::Query categorias;
        categorias.setConnection(f.connection.get());
        categorias.setSql(stats::sqlEncasillados());
        categorias.open();
        int comparadas = 0;
        for (; !categorias.eof(); categorias.next(), ++comparadas) {
            const stats::Encasillado e{categorias.asInt("ID"),           categorias.text("ENCASILLADO"),
                                       categorias.text("PARA_TURNOS"),   categorias.text("PARA_CANTIDAD"),
                                       categorias.text("FROM"),          categorias.text("PARA_HAVING"),
                                       categorias.text("PARA_ORDER_BY"), categorias.text("TIPO")};
            QStringList calculados;
            for (const QVariantList& row : c.filas)
                if (row[col("EnCasillado")].toString() == e.nombre)
                    calculados << row[col("Jugador")].toString() + " " +
                                      QString::number(row[col("Cantidad")].toDouble());
            EXPECT_EQ(calculados, propios(f, s, e, c.minimos))
                << e.nombre.toStdString() << " " << s.year.toStdString();
        }
        EXPECT_EQ(comparadas, 10);
    }
    // The raw average, where Eva's line without at-bats divides by zero, by series.
    const QStringList promedio{"1 Tres, Ciro 0.3", "2 Uno, Ana 0.25", "3 Dos, Beto 0.225"};
    EXPECT_EQ(lideres(stats::InsertaTopLideres(f.context(), infantil("2022-01", 3)), "PROMEDIO CRUDO"),
              promedio);
}

// The footer's contact line comes without its web address; the two columns touch (no spacing).
TEST(LeadersReport, FooterWithoutWebAddressAndColumnsSideBySide) {
    stats::registerReports();
    ScopedUi scripted;
    login::LeagueContext context = leadersLeague().league.context();
    context.settings.contactLine = QStringLiteral("Tel. 555-0101 - www.kelmaro.test");
    const report::Document doc = reports::runReport("leaders", context, infantil("2022-01"));
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto footers = bandsNamed(doc, "PageFooterBand1");
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_TRUE(texts(*footers[0]).contains("Powered By KELMARO  Tel. 555-0101"))
        << texts(*footers[0]).join('|').toStdString();
    double left = 1e9, right = -1e9;
    for (const auto* band : bandsNamed(doc, "DetailBand1")) {
        left = std::min(left, band->box.left());
        right = std::max(right, band->box.left());
    }
    const auto* first = bandsNamed(doc, "DetailBand1").front();
    EXPECT_NEAR(right - left, first->box.width(), 0.01);
}
