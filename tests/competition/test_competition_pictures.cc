// The logos of the standings, the box score and the score sheet: the same pictures in the same bands as
// when every band fetched its own, for one request per distinct picture.
#include "competition/RepBoxScores.h"
#include "competition/RepHojaAnotacion.h"
#include "competition/RepStanding.h"
#include "platform/report/TextDump.h"
#include "support/CountingWebServer.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>

using reports::WebImages;
using testsupport::CountingWebServer;

namespace {

// A fixed print time keeps the text of two runs identical, so they can be compared.
const QDateTime PrintedAt(QDate(2024, 5, 6), QTime(21, 7, 3));

// Teams 01 Tigres, 02 Leones (no logo on the server) and 03 Osos; game 1 of 2022-01, Tigres at Leones,
// with its lines, plays and score sheet; two more games for the standings.
struct PicturesLeague : LeagueFixture {
    // Only game 1 has lines, plays and a score sheet; games 2 and 3 add to the standings only.
    PicturesLeague() : LeagueFixture("pictures") {
        exec(R"(
INSERT INTO Divisiones VALUES (1,'Division Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1),('03','01','Osos',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo) VALUES
 ('101','Ana','Uno','01'),('102','Beto','Dos','01'),('104','Dario','Cuatro','01'),
 ('201','Eva','Cinco','02'),('202','Fede','Seis','02');
INSERT INTO Resultados (NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding,Nota) VALUES
 (1,'2022-03-01 18:00','2022-01','01','02',2,7,'02','01','N','S',NULL),
 (2,'2022-03-02 18:00','2022-01','03','01',1,5,'01','03','N','S',NULL),
 (3,'2022-03-03 18:00','2022-01','02','03',4,1,'02','03','N','S',NULL);
INSERT INTO Numeritos (Temporada,JuegoNumero,Fecha,Cod_Equipo,Cod_Jug,CodVisHom,Orden,VB,H1,H2,H3,H4,CA,CE,BB,DB,SF,SO,BR,BE,IL,C,H,CL,BBP,K,JG,JP,JS) VALUES
 ('2022-01',1,'2022-03-01 18:00','01','101','1',1.0, 5,1,0,0,1,1,2,0,0,0,1,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','01','102','1',2.0, 2,0,0,0,0,0,0,2,0,0,0,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','01','104','1',10.0,0,0,0,0,0,0,0,0,0,0,0,0, 50,8,7,7,6,2,5,0,1,0),
 ('2022-01',1,'2022-03-01 18:00','02','201','2',1.0, 4,0,1,0,0,1,1,0,0,0,2,0, 0,0,0,0,0,0,0,0,0,0),
 ('2022-01',1,'2022-03-01 18:00','02','202','2',10.0,0,0,0,0,0,0,0,0,0,0,0,0, 30,9,2,2,2,1,6,1,0,0);
INSERT INTO KELMARO_Jugadas (NUM_JUEGO_WEB,INNING,Cod_Equipo,CA) VALUES
 (1,1,'01',1),(1,1,'02',0),(1,2,'01',1),(1,2,'02',7);
INSERT INTO KELMARO_Juegos (NUM_JUEGO_WEB,FECHA,COD_VIS,COD_HOM,ARBITRO1,PitcherGanador,PitcherPerdedor,JuegoSalvado) VALUES
 (1,'2022-03-01','01','02','Pedro Arbitro','202','104',NULL);
INSERT INTO KELMARO_HOJA_ANOTACION (NUM_JUEGO_WEB,Secuencia,NOMBRE_EQUIPO,CODIGO_EQUIPO,ORDEN_BAT,NOMBRE_JUGADOR,POSICION,INNING_ENTRA,INNING_01,INNING_02,INNING_03) VALUES
 (1,1,'Tigres','01',1,'Ana Uno','SS',1,'6-3 (2)','H1-7',''),
 (1,2,'Leones','02',1,'Eva Cinco','CF',1,'K (1)','HR',NULL),
 (1,3,'Tigres','01',2,'Beto Dos','2B',1,'BB','F8 (3)',NULL);
)");
    }
};

class CompetitionPictures : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each picture has its own size, so a placed image can be identified by its dimensions.
        // Leones (02) has no logo file.
        web = new WebFolder("competition-pictures");
        web->write("imagenes/liga/01.jpg", encodedImage({37, 23}, "JPEG"));
        web->write("imagenes/liga/03.jpg", encodedImage({25, 20}, "JPEG"));
        web->write("imagenes/LOGOS_LIGAS/ZZ.png", encodedImage({20, 10}, "PNG"));
        web->write("imagenes/FotoSilueta.jpg", encodedImage({7, 9}, "JPEG"));
        league = new PicturesLeague;
    }
    static void TearDownTestSuite() {
        delete league;
        delete web;
    }

    template <class Form, class Input>
    static report::Document run(const QString& base, const Input& input, WebImages::Fetching fetching) {
        login::LeagueContext context = league->context();
        context.settings.webBaseUrl = base;
        context.settings.contactLine = "Tel. 809-555-0100";
        Form form(context, input);
        form.frame.fetching = fetching;
        form.frame.layout.printedAt = PrintedAt;
        return form.run();
    }

    struct Report {
        const char* name;
        std::function<report::Document(const QString& base, WebImages::Fetching)> run;
        // This is the number of requests that cached fetching must make for the report.
        int distinct; // pictures it shows, the silhouette among them
    };
    static std::vector<Report> reportsOfTheGame() {
        return {
            {"standings", // league logo, three team logos, silhouette for Leones
             [](const QString& base, WebImages::Fetching f) {
                 return run<TFRepSTANDING>(base, StandingInput{"2022-01", 1, 1, "Serie 2022"}, f);
             },
             5},
            {"box score", // league logo, the clubs' logos in their headers, silhouette
             [](const QString& base, WebImages::Fetching f) {
                 return run<TFRepBOXSCORES>(base, JuegoInput{"2022-01", 1}, f);
             },
             4},
            {"score sheet", // league logo, each page's club logo, silhouette
             [](const QString& base, WebImages::Fetching f) {
                 return run<TFrRepHoja_ANOTACION>(base, JuegoInput{"2022-01", 1}, f);
             },
             4},
        };
    }

    static inline WebFolder* web = nullptr;
    static inline PicturesLeague* league = nullptr;
};

TEST_F(CompetitionPictures, SamePicturesInTheSameBandsAsBandByBand) {
    for (const Report& r : reportsOfTheGame()) {
        const report::Document each = r.run(web->url(), WebImages::Fetching::EveryCall);
        const report::Document cached = r.run(web->url(), WebImages::Fetching::Cached);
        ASSERT_FALSE(each.pages.empty()) << r.name;
        // Band-by-band and cached fetching must give the same text and the same pictures in the
        // same bands.
        EXPECT_EQ(report::documentText(cached), report::documentText(each)) << r.name;
        const std::vector<PlacedPicture> shown = pictures(each);
        EXPECT_EQ(pictures(cached), shown) << r.name;
        // Fetched pictures are among them: the league logo on every page.
        const auto leagueLogos = std::count_if(shown.begin(), shown.end(), [](const PlacedPicture& p) {
            // Only the league logo is 20×10, so the size picks it out in the page header.
            return p.band == "PageHeaderBand1" && p.image.size() == QSize(20, 10);
        });
        EXPECT_EQ(leagueLogos, qsizetype(each.pages.size())) << r.name;
    }
}

TEST_F(CompetitionPictures, OneRequestPerDistinctPicture) {
    for (const Report& r : reportsOfTheGame()) {
        CountingWebServer server(testsupport::services().webRoot);
        // The counting server serves the same web root, and keeping the folder's path makes the
        // same files reachable through a server that counts requests.
        const QString base = server.url() + QUrl(web->url()).path();
        r.run(base, WebImages::Fetching::EveryCall);
        const int everyBand = server.requests();
        // Counts are cleared so the cached run is measured on its own.
        server.resetCounts();
        r.run(base, WebImages::Fetching::Cached);
        std::printf("%s: %d requests band by band, %d cached\n", r.name, everyBand, server.requests());
        // With caching, each distinct picture is fetched exactly once, including the silhouette
        // that replaces a missing logo.
        EXPECT_EQ(server.requests(), r.distinct) << r.name;
        for (const auto& [path, n] : server.requestsByPath().asKeyValueRange())
            EXPECT_EQ(n, 1) << r.name << ": " << path.toStdString();
    }
}

} // namespace
