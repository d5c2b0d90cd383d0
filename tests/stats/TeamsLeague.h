#pragma once

#include "platform/report/Document.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <memory>

// A small league for the team reports (member league '01' not included).
//   Category 1: 01 Tigres, 02 Leones, 03 Aguilas; category 2: 04 Osos. Series 2022-01 "Primera" and
//   2022-02 "Segunda".
//   Batting and pitching in 2022-01:
//     Ana Uno (101, Tigres)     a batting line of distinct figures; another of one game in 2022-02
//     Beto Dos (102, Tigres)    batting, and pitching with 3 wins and no loss
//     Fede Seis (103, Tigres)   a line of category 2 only: not in category 1's report
//     Ciro Tres (201, Leones)   batting only: Leones has no pitching page
//     Dario Cuatro (301, Aguilas) batting, and pitching with no win and 2 losses
//     Gil Siete (302, Aguilas)  pitching without innings (empty ERA)
//     Eva Cinco (401, Osos of category 2) a line of category 1: printed under Osos
//   Fielding (positions P 1, C 2, 1B 3, SS 6):
//     Ana at SS: two lines of game type 1 (30 putouts, 10 assists, 2 errors) and one of type 2; at 1B one
//       line; in 2022-02 one more SS line
//     Beto at P: 1 assist, 2 runners picked off
//     Ciro at C: 2 caught stealing, 6 stolen bases, a passed ball, an interference, and a line without
//     figures Dario at 1B for Leones and for Aguilas: he changed teams Eva at SS for Osos (category 2)
inline const char* const TeamsLeagueSql = R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01'),(2,'Mayor',19,40,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1),('03','01','Aguilas',1,1),('04','01','Osos',2,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana','Uno','01','01','A'),('102','Beto','Dos','01','01','A'),('103','Fede','Seis','01','01','A'),
 ('201','Ciro','Tres','02','01','A'),('301','Dario','Cuatro','03','01','A'),('302','Gil','Siete','03','01','A'),
 ('401','Eva','Cinco','04','01','A');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Primera',1),('2022-02','Segunda',1);
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',12,50,41,9,15,27,4,1,2,11,3,2,4,7,5,0),
 ('101','2022-06-01','2022-02',1,'1',1,4,4,0,1,1,0,0,0,0,0,0,0,0,0,0),
 ('102','2022-03-01','2022-01',1,'1',3,6,6,0,0,0,0,0,0,0,0,0,0,3,0,0),
 ('103','2022-03-01','2022-01',2,'1',1,4,4,1,1,1,0,0,0,0,0,0,0,0,0,0),
 ('201','2022-03-01','2022-01',1,'1',5,20,18,2,6,6,0,0,0,1,0,0,2,4,1,0),
 ('301','2022-03-01','2022-01',1,'1',1,2,2,0,0,0,0,0,0,0,0,0,0,2,0,0),
 ('401','2022-03-01','2022-01',1,'1',1,4,4,1,2,2,0,0,0,1,0,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,IP,TBF,TAB,H,R,ER,HR,BB,K,HP,W,L) VALUES
 ('102','2022-03-01','2022-01',1,'1',4,20.333333,88,77,19,8,6,2,7,21,3,3,0),
 ('301','2022-03-01','2022-01',1,'1',2,5,25,20,9,7,7,1,4,3,NULL,0,2),
 ('302','2022-03-01','2022-01',1,'1',1,0,2,2,2,2,2,0,0,0,0,0,0);
INSERT INTO Posiciones VALUES (1,'P'),(2,'C'),(3,'1B'),(6,'SS');
INSERT INTO DefensivasHISTORIAL (CodigoTorneo,Player,Team,POSICION,TipoJuego,A,O,ET,EF,DP,DPI,TP,TPI,PB,ICA,BRP,OAR,SPP) VALUES
 ('2022-01','101','01','SS','1',6,18,0,1,1,0,0,0,0,0,0,0,0),
 ('2022-01','101','01','SS','1',4,12,1,0,0,1,0,0,0,0,0,0,0),
 ('2022-01','101','01','SS','2',50,50,0,0,0,0,0,0,0,0,0,0,0),
 ('2022-01','101','01','1B','1',0,5,0,0,0,0,0,0,0,0,0,0,0),
 ('2022-02','101','01','SS','1',2,3,0,0,0,0,0,0,0,0,0,0,0),
 ('2022-01','102','01','P','1',1,0,0,0,0,0,0,0,0,0,0,0,2),
 ('2022-01','201','02','C','1',0,5,0,0,0,0,0,0,1,1,6,2,0),
 ('2022-01','201','02','C','1',0,0,0,0,0,0,0,0,0,0,0,0,0),
 ('2022-01','301','02','1B','1',1,7,0,0,0,0,0,0,0,0,0,0,0),
 ('2022-01','301','03','1B','1',0,9,0,1,0,0,0,0,0,0,0,0,0),
 ('2022-01','401','04','SS','1',3,3,0,0,0,0,0,0,0,0,0,0,0);
)";

// The league on a scratch database, its pictures on the web server: the league logo (PNG 20x10), the
// silhouette (7x9) and Tigres' logo (30x15); the other teams have none.
struct TeamsLeague {
    WebFolder web{QStringLiteral("team-reports")};
    std::unique_ptr<LeagueFixture> league;

    TeamsLeague() {
        web.write(QStringLiteral("imagenes/LOGOS_LIGAS/ZZ.png"), encodedImage({20, 10}, "PNG"));
        web.write(QStringLiteral("imagenes/FotoSilueta.jpg"), encodedImage({7, 9}, "JPEG"));
        web.write(QStringLiteral("imagenes/liga/01.jpg"), encodedImage({30, 15}, "JPEG"));
        config::Settings settings;
        settings.webBaseUrl = web.url();
        settings.imageTimeoutMs = 3000;
        league = std::make_unique<LeagueFixture>(QStringLiteral("teams"), settings);
        league->exec(QStringLiteral("INSERT INTO Ligas_Liga VALUES ('01','ABC');"));
        league->exec(QString::fromUtf8(TeamsLeagueSql));
    }
    login::LeagueContext context() const { return league->context(); }
};

inline TeamsLeague& teamsLeague() {
    static TeamsLeague* l = new TeamsLeague;
    return *l;
}

// A selection of category 1 ("01 Juvenil") by series, or with an empty series by year.
inline league::Seleccion teamsSelection(const QString& serie, const QString& year = {},
                                        const QString& team = {}) {
    league::Seleccion s;
    s.categoria = 1;
    s.descripcionCategoria = QStringLiteral("Juvenil");
    s.serie = serie;
    s.year = serie.isEmpty() ? year : serie.left(4);
    s.vista = serie.isEmpty() ? league::Vista::Ano : league::Vista::Serie;
    s.equipo = team;
    return s;
}

// A printed line: its texts left to right (empty ones included) and their colours.
struct PrintedLine {
    QStringList texts;
    QVector<QColor> colors;
};

// The detail lines whose first text is name, in the order they print.
inline QVector<PrintedLine> linesOf(const report::Document& doc, const QString& name) {
    QVector<PrintedLine> lines;
    for (const auto* band : bandsNamed(doc, QStringLiteral("DetailBand1"))) {
        PrintedLine line;
        for (const auto* t : textItems(*band)) {
            line.texts << t->text;
            line.colors << t->color;
        }
        if (!line.texts.isEmpty() && line.texts[0] == name)
            lines << line;
    }
    return lines;
}

// The first text of the page's band of that name ("" when the page has none).
inline QString firstText(const report::Document& doc, int page, const QString& band, int index = 0) {
    const auto bands = bandsNamed(doc, band, page);
    if (bands.empty())
        return {};
    const QStringList t = texts(*bands[0]);
    return index < t.size() ? t[index] : QString();
}
