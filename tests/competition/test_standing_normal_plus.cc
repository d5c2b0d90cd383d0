#include "competition/RepStandingNormal.h"
#include "competition/RepStandingPlus.h"
#include "competition/StandingBands.h"
#include "platform/report/TextDump.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

// Every text of a detail row, empty cells included, left to right.
QStringList cells(const report::PlacedBand& row) {
    QStringList out;
    for (const auto* t : textItems(row))
        out << t->text;
    return out;
}

QVector<QStringList> rows(const report::Document& doc) {
    QVector<QStringList> out;
    for (const auto* band : bandsNamed(doc, "DetailBand1"))
        out << cells(*band);
    return out;
}

QColor colorOf(const report::PlacedBand& row, int cell) {
    return textItems(row)[cell]->color;
}

// Statements the server has run for this connection so far (the asking included).
int statements(const LeagueFixture& f) {
    db::Query q;
    q.setConnection(f.connection.get());
    q.setSql(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    q.open();
    return q.value(QStringLiteral("Value")).toInt();
}

// Games of series 2022-01 in which `winner` beats `loser` n times (visitor and home club in turn).
QString wins(int& numJuego, const QString& winner, const QString& loser, int n, const char* vale = "S") {
    QStringList values;
    for (int i = 0; i < n; ++i, ++numJuego) {
        const bool home = i % 2 == 1;
        values << QStringLiteral("(%1,'2022-01','%2','%3',%4,%5,'%6','%7','N','%8')")
                      .arg(numJuego)
                      .arg(home ? loser : winner, home ? winner : loser)
                      .arg(home ? 1 : 3)
                      .arg(home ? 3 : 1)
                      .arg(winner, loser, QString::fromLatin1(vale));
    }
    return values.join(',');
}

const char* const InsertResultados =
    "INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,"
    "CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES ";

} // namespace

TEST(StandingNormal, GamesBehindTheFirstTeam) {
    struct Case {
        int w1, l1, w, l;
        QString printed;
    };
    const Case cases[] = {{10, 2, 10, 2, "0"}, {10, 2, 7, 5, "3"},   {10, 2, 8, 3, "1.5"},
                          {6, 0, 0, 4, "5"},   {3, 0, 8, 2, "-1.5"}, {5, 5, 4, 5, "0.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(report::displayText(competition::gamesBehind(c.w1, c.l1, c.w, c.l)), c.printed)
            << c.w1 << "-" << c.l1 << " " << c.w << "-" << c.l;
}

// Three divisions against a team of a fourth: 10-2 / 8-3 / 7-5, 6-0 / 0-4, 3-0 / 8-2.
TEST(StandingNormal, RowsHeadingsAndColours) {
    WebFolder web("standing-normal");
    web.write("imagenes/liga/01.jpg", encodedImage(QSize(37, 23), "JPEG"));
    config::Settings settings;
    settings.webBaseUrl = web.url();
    settings.imageTimeoutMs = 3000;
    LeagueFixture f("standnormal", settings);
    f.exec(R"(
INSERT INTO Divisiones VALUES (1,'Norte',1,'01'),(2,'Sur',1,'01'),(3,'Este',1,'01'),(9,'Otra',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Aguilas','AGU',1,1),('02','01','Bravos','BRA',1,1),('03','01','Cardenales','CAR',1,1),
 ('04','01','Delfines','DEL',1,2),('05','01','Elefantes','ELE',1,2),
 ('06','01','Focas','FOC',1,3),('07','01','Gatos','GAT',1,3),('99','01','Rivales','RIV',1,9);
)");
    int n = 1;
    const QStringList games{wins(n, "01", "99", 10), wins(n, "99", "01", 2), wins(n, "02", "99", 7),
                            wins(n, "99", "02", 5),  wins(n, "03", "99", 8), wins(n, "99", "03", 3),
                            wins(n, "04", "99", 6),  wins(n, "99", "05", 4), wins(n, "06", "99", 3),
                            wins(n, "07", "99", 8),  wins(n, "99", "07", 2)};
    f.exec(InsertResultados + games.join(',') + ";");

    struct Case {
        int division;
        QVector<QStringList> rows; // name, G, P, DIF., PORC.
    };
    const Case cases[] = {
        {1,
         {{"Aguilas", "10", "2", "0", "833"},
          {"Cardenales", "8", "3", "1.5", "727"},
          {"Bravos", "7", "5", "3", "583"}}},
        {2, {{"Delfines", "6", "0", "0", "1000"}, {"Elefantes", "0", "4", "5", "0"}}},
        // The first by percentage is behind the second in wins minus losses.
        {3, {{"Focas", "3", "0", "0", "1000"}, {"Gatos", "8", "2", "-1.5", "800"}}},
    };
    for (const Case& c : cases) {
        const report::Document doc = TFRepSTANDING_Normal::run(
            f.context(), {"2022-01", 1, c.division, "Serie 2022(CATEGORIA:  Juvenil)"});
        ASSERT_EQ(doc.pages.size(), 1u) << c.division;
        EXPECT_EQ(rows(doc), c.rows) << c.division;
        for (const auto* row : bandsNamed(doc, "DetailBand1")) {
            const QColor black(Qt::black), red(Qt::red);
            EXPECT_EQ((QVector<QColor>{colorOf(*row, 0), colorOf(*row, 1), colorOf(*row, 2), colorOf(*row, 3),
                                       colorOf(*row, 4)}),
                      (QVector<QColor>{black, black, red, red, black}));
        }
    }

    const report::Document doc =
        TFRepSTANDING_Normal::run(f.context(), {"2022-01", 1, 1, "Serie 2022(CATEGORIA:  Juvenil)"});
    // Each row fetches its team's logo: Aguilas' own picture.
    const auto logo = [](const report::PlacedBand& row) {
        for (const auto& item : row.items)
            if (const auto* i = std::get_if<report::ImageItem>(&item))
                return i->image.size();
        return QSize();
    };
    EXPECT_EQ(logo(*bandsNamed(doc, "DetailBand1").at(0)), QSize(37, 23));
    EXPECT_NE(logo(*bandsNamed(doc, "DetailBand1").at(1)), QSize(37, 23));
    const auto header = bandsNamed(doc, "PageHeaderBand1");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(texts(*header[0]),
              (QStringList{"Liga de Prueba", "S T A N D I N G", "Serie 2022(CATEGORIA:  Juvenil)", "Norte",
                           "E Q U I P O S", "G", "P", "DIF.", "PORC."}));
    // The series stands beside the title, on its row.
    EXPECT_EQ(qRound(textItem(*header[0], "S T A N D I N G")->box.top()),
              qRound(textItem(*header[0], "Serie 2022(CATEGORIA:  Juvenil)")->box.top()));
    // No points legend: the page footer is the only band after the rows.
    const QString text = report::documentText(doc);
    EXPECT_FALSE(text.contains("Detalle de Puntos")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pag.No.\t1\tPowered By KELMARO")) << text.toStdString();
    EXPECT_TRUE(TFRepSTANDING_Normal::run(f.context(), {"2022-02", 1, 1, {}}).pages.empty());
}

namespace {

// Division 1 of category 1: Aguilas, Bravos, Cardenales, Delfines (series 2022-01, every score given
// to follow the runs); Brahmas of category 2 shares Bravos' short name and lost twice to Aguilas.
// Game 12 does not count for the standings. Division 2: Ecos shut out Focas. Division 3: eight teams,
// each beating every team after it once.
struct PlusLeague : LeagueFixture {
    PlusLeague() : LeagueFixture("standplus") {
        exec(R"(
INSERT INTO Divisiones VALUES (1,'Norte',1,'01'),(2,'Sur',1,'01'),(3,'Ocho',1,'01'),(4,'Mayor',2,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Aguilas','AGU',1,1),('02','01','Bravos','BRA',1,1),('03','01','Cardenales','CAR',1,1),
 ('04','01','Delfines','DEL',1,1),('21','01','Brahmas','BRA',2,4),
 ('05','01','Ecos','ECO',1,2),('06','01','Focas','FOC',1,2),
 ('31','01','Uno','T1',1,3),('32','01','Dos','T2',1,3),('33','01','Tres','T3',1,3),('34','01','Cuatro','T4',1,3),
 ('35','01','Cinco','T5',1,3),('36','01','Seis','T6',1,3),('37','01','Siete','T7',1,3),('38','01','Ocho','T8',1,3);
INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (1,'2022-01','01','03',5,1,'01','03','N','S'), (2,'2022-01','03','01',0,2,'01','03','N','S'),
 (3,'2022-01','01','03',4,3,'01','03','N','S'), (4,'2022-01','04','01',1,6,'01','04','N','S'),
 (5,'2022-01','01','21',7,0,'01','21','N','S'), (6,'2022-01','21','01',2,3,'01','21','N','S'),
 (7,'2022-01','02','01',4,2,'02','01','N','S'), (8,'2022-01','01','02',1,5,'02','01','N','S'),
 (9,'2022-01','02','04',3,1,'02','04','N','S'), (10,'2022-01','03','02',6,2,'03','02','N','S'),
 (11,'2022-01','02','04',0,4,'04','02','N','S'), (12,'2022-01','03','04',10,0,'03','04','N','N'),
 (13,'2022-01','05','06',2,0,'05','06','N','S'),
 (1,'2022-02','01','02',9,0,'01','02','N','S');
)");
        QStringList values;
        int n = 100;
        for (int i = 31; i <= 38; ++i)
            for (int j = i + 1; j <= 38; ++j)
                values << QStringLiteral("(%1,'2022-01','%2','%3',2,1,'%2','%3','N','S')")
                              .arg(n++)
                              .arg(i)
                              .arg(j);
        exec(InsertResultados + values.join(',') + ";");
    }
};

PlusLeague& plusLeague() {
    static PlusLeague* l = new PlusLeague;
    return *l;
}

report::Document expanded(int division) {
    return TFrRepSTANDING_PLUS_3::run(plusLeague().context(),
                                      {"2022-01", 1, division, "Serie 2022(CATEGORIA:  Juvenil)"});
}

// The heading row's last six texts: QR_EQ_1 to QR_EQ_6.
QStringList rivalHeadings(const report::Document& doc) {
    const auto header = bandsNamed(doc, "PageHeaderBand1");
    QStringList all;
    for (const auto* t : textItems(*header.at(0)))
        all << t->text;
    const int from = int(all.indexOf("GRA")) + 1;
    return all.mid(from, 6);
}

} // namespace

TEST(StandingExpanded, PositionsRunsRatioAndHeadToHead) {
    const report::Document doc = expanded(1);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pageSize.width(), report::mm(279.4)); // landscape
    EXPECT_EQ(rivalHeadings(doc), (QStringList{"AGU", "BRA", "DEL", "CAR", "", ""}));
    // Equipo, J, G, P, PCT., DIF., CA, CP, GRA (one decimal), then the wins against the teams in positions 1
    // to 6. Runs count from both sides of the field and from game 12, which does not count for the standings
    // but does against Delfines. Brahmas' short name is Bravos': Aguilas' wins over it count for nobody.
    EXPECT_EQ(
        rows(doc),
        (QVector<QStringList>{
            {"Aguilas ( AGU)", "8", "6", "2", "750", "0", "30", "16", "187.5", "--", "0", "1", "3", "", ""},
            {"Bravos ( BRA)", "5", "3", "2", "600", "1.5", "14", "14", "100.0", "2", "--", "1", "0", "", ""},
            {"Delfines ( DEL)", "3", "1", "2", "333", "2.5", "6", "19", "31.6", "0", "1", "--", "0", "", ""},
            {"Cardenales ( CAR)", "4", "1", "3", "250", "3", "20", "13", "153.8", "0", "1", "1", "--", "",
             ""},
        }));
    const auto first = bandsNamed(doc, "DetailBand1").at(0);
    EXPECT_EQ(colorOf(*first, 8), QColor(0, 128, 0)); // GRA
    for (int cell = 9; cell < 15; ++cell)
        EXPECT_EQ(colorOf(*first, cell), QColor(Qt::red));
    EXPECT_EQ(imageCount(*first), 0);

    const QString text = report::documentText(doc);
    for (const char* expected :
         {"S T A N D I N G (EXPANDIDO)", "Serie 2022(CATEGORIA:  Juvenil)",
          "Victorias Contra Equipos Rivales",
          "E Q U I P O S\tJ\tG\tP\tPCT.\tDIF.\tCA\tCP\tGRA\tAGU\tBRA\tDEL\tCAR",
          "GRA = General Run Average\nCA = Total de Carreras Anotadas\nCP = Total de Carreras Permitidas\n"
          "J = Total de Juegos Jugados\nG = Total de Juegos Ganados\nP = Total de Juegos Perdidos\n"
          "PCT = Porcentaje de Ganados y Perdidos\nDIF = Distancia (en juegos) con el 1er Lugar\nPag.No.\t1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST(StandingExpanded, NoRunsAllowedSmallAndLargeDivisions) {
    // Two teams: the headings and cells 3 to 6 are blank, whatever an earlier run of more teams showed;
    // a team that allowed no runs has an empty GRA.
    ASSERT_FALSE(expanded(3).pages.empty());
    const report::Document two = expanded(2);
    EXPECT_EQ(rivalHeadings(two), (QStringList{"ECO", "FOC", "", "", "", ""}));
    EXPECT_EQ(rows(two),
              (QVector<QStringList>{
                  {"Ecos ( ECO)", "1", "1", "0", "1000", "0", "2", "0", "", "--", "1", "", "", "", ""},
                  {"Focas ( FOC)", "1", "0", "1", "0", "1", "0", "2", "0.0", "0", "--", "", "", "", ""},
              }));

    // Eight teams: all have rows, the first six have columns.
    const report::Document eight = expanded(3);
    EXPECT_EQ(rivalHeadings(eight), (QStringList{"T1", "T2", "T3", "T4", "T5", "T6"}));
    const QVector<QStringList> r = rows(eight);
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[0].mid(9), (QStringList{"--", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(r[3].mid(9), (QStringList{"0", "0", "0", "--", "1", "1"}));
    EXPECT_EQ(r[6], (QStringList{"Siete ( T7)", "7", "1", "6", "143", "6", "8", "13", "61.5", "0", "0", "0",
                                 "0", "0", "0"}));
    EXPECT_EQ(r[7].first(), "Ocho ( T8)");
    const auto header = bandsNamed(eight, "PageHeaderBand1").at(0);
    EXPECT_EQ(int(textItems(*header).size()),
              int(textItems(*bandsNamed(two, "PageHeaderBand1").at(0)).size()));
}

TEST(StandingExpanded, WorkRowsStayPrivateAndQueriesStayFew) {
    PlusLeague& f = plusLeague();
    // A row another run left in the league's shared work table is neither read nor removed.
    f.exec("DELETE FROM Standing_PLUS; INSERT INTO Standing_PLUS "
           "(Posicion,Equipo,NombreCorto,JG,JP,CodigoEquipo) "
           "VALUES (1,'Ajeno','AJE',99,0,'77');");
    const int before = statements(f);
    const report::Document two = expanded(2);
    const int forTwo = statements(f) - before - 1;
    const report::Document eight = expanded(3);
    const int forEight = statements(f) - before - forTwo - 2;
    EXPECT_FALSE(report::documentText(two).contains("Ajeno"));
    db::Query left;
    left.setConnection(f.connection.get());
    left.setSql("SELECT COUNT(*) AS n, MAX(Equipo) AS e FROM Standing_PLUS");
    left.open();
    EXPECT_EQ(left.asInt("n"), 1);
    EXPECT_EQ(left.text("e"), "Ajeno");
    // The standings with their runs and the head-to-head counts: the same few statements for eight teams
    // as for two, none per cell.
    EXPECT_EQ(forEight, forTwo);
    EXPECT_LE(forEight, 2);
    std::cout << "[ medida  ] standing-expanded: " << forEight << " sentencias (8 equipos)\n";
}
