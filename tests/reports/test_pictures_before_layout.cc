// The leaders, roster and calendar reports ask for every picture they show before their first band, once
// per location; a web server that stops answering costs the run one time-out, not one per picture.
#include "league/RepRosters.h"
#include "schedule/RepCalendario.h"
#include "stats/RepTOPLideres.h"
#include "support/CountingWebServer.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::CountingWebServer;

namespace {

// Teams 01 and 02 of category 1 with four active players each, 101-104 and 201-204; three calendar
// games between them. Served: the photos of the players of team 01, the logo of team 01, the league
// logo and the silhouette; team 02 and its players fall back to the silhouette.
struct PicturesLeague : LeagueFixture {
    // The fixture's database is created under this name; the inserts below add only what the three
    // reports read.
    PicturesLeague() : LeagueFixture("pictures_layout") {
        exec(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Tigres',1,1),('02','01','Leones',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,Num_Unif,Status) VALUES
 ('101','Ana','Uno','01','1','A'),('102','Beto','Dos','01','2','A'),('103','Ciro','Tres','01','3','A'),
 ('104','Dora','Cuatro','01','4','A'),('201','Eva','Cinco','02','5','A'),('202','Fede','Seis','02','6','A'),
 ('203','Gus','Siete','02','7','A'),('204','Hugo','Ocho','02','8','A');
INSERT INTO Tipos_Series VALUES ('01','Temporada Regular');
INSERT INTO Series (Codigo,Descripcion,Categoria,Tipo_Serie) VALUES ('2023-01','Serie Regular 2023',1,'01');
INSERT INTO Calendario (Serie,Fecha,Hora,Categoria,Cod_Vis,Cod_Hom,Estadio,Suspendido,Nota) VALUES
 ('2023-01','2023-03-05','18:00',1,'01','02','Estadio Norte',0,NULL),
 ('2023-01','2023-03-06','18:00',1,'02','01','Estadio Sur',0,NULL),
 ('2023-01','2023-03-07','18:00',1,'01','02','Estadio Norte',0,NULL);
)");
    }
};

// Two categories, ids 1 and 2, each ranking 101, 201, 102, 202 with quantities 9 down to 6. Only
// codes starting with '1' are Tigres, so 201 and 202 fall back to the silhouette.
TopLideresInput leaders() {
    TopLideresInput input;
    input.lideres.campos = {"ID", "EnCasillado", "Rank", "Cod_Jugador", "Jugador", "Equipo", "Cantidad"};
    int id = 0;
    for (const char* category : {"HITS", "JONRONES"}) {
        ++id;
        int rank = 0;
        for (const char* player : {"101", "201", "102", "202"})
            input.lideres.filas.push_back({id, QString(category), ++rank, QString(player),
                                           QStringLiteral("Jugador %1").arg(player),
                                           QString(player).startsWith('1') ? "Tigres" : "Leones", 10 - rank});
    }
    input.Label_Ranking = "Ranking Top 4, Categoria Juvenil";
    input.QR_SERIE_YEAR = "Correspondiente a 2023";
    return input;
}

class PicturesBeforeLayout : public testing::Test {
protected:
    // Photos and team 01's logo share the imagenes/liga folder. The league logo is ZZ.png, and
    // nothing is written for team 02 or players 201-204.
    static void SetUpTestSuite() {
        web = new WebFolder("pictures-before-layout");
        for (const char* player : {"101", "102", "103", "104"})
            web->write(QStringLiteral("imagenes/liga/%1.jpg").arg(player), encodedImage({21, 30}, "JPEG"));
        web->write("imagenes/liga/01.jpg", encodedImage({40, 11}, "JPEG"));
        web->write("imagenes/LOGOS_LIGAS/ZZ.png", encodedImage({20, 10}, "PNG"));
        web->write("imagenes/FotoSilueta.jpg", encodedImage({7, 9}, "JPEG"));
        league = new PicturesLeague;
    }
    // Deleted in the reverse order of creation.
    static void TearDownTestSuite() {
        delete league;
        delete web;
    }

    struct Report {
        const char* name;
        // Runs the report; firstBand is called before every band is printed.
        std::function<report::Document(const login::LeagueContext&, const std::function<void()>& firstBand)>
            run;
        // Equal to the requests expected, since each location should be asked exactly once. For
        // leaders: league logo, photos 101, 102, 201, 202 and the silhouette make 6.
        int distinct; // locations it shows, the silhouette among them
    };

    // Each entry builds its form, hooks the band callback into its frame's layout and runs it.
    static std::vector<Report> reportsWithPictures() {
        return {
            {"leaders", // league logo, 4 photos (2 fall back), silhouette
             [](const login::LeagueContext& c, const std::function<void()>& band) {
                 TFRepTOPLideres form(c, leaders());
                 form.frame.layout.beforeBand = band;
                 return form.run();
             },
             6},
            {"roster", // league logo, 2 header logos, 8 photos, silhouette
             [](const login::LeagueContext& c, const std::function<void()>& band) {
                 TFRepROSTERS form(c, RosterInput{});
                 form.frame.layout.beforeBand = band;
                 return form.run();
             },
             12},
            {"calendar", // league logo, 2 team logos, silhouette
             [](const login::LeagueContext& c, const std::function<void()>& band) {
                 TFRepCalendario form(c, CalendarioInput{"2023-01", 1, "Juvenil"});
                 form.frame.layout.beforeBand = band;
                 return form.run();
             },
             4},
        };
    }

    // The fixture's context with only the base address and the image time-out replaced.
    static login::LeagueContext context(const QString& base, int timeoutMs) {
        login::LeagueContext c = league->context();
        c.settings.webBaseUrl = base;
        c.settings.imageTimeoutMs = timeoutMs;
        return c;
    }

    static inline WebFolder* web = nullptr;
    static inline PicturesLeague* league = nullptr;
};

TEST_F(PicturesBeforeLayout, EveryPictureAskedOnceBeforeTheFirstBand) {
    for (const Report& r : reportsWithPictures()) {
        // A fresh server per report, so its counts start at zero for each one.
        CountingWebServer server(testsupport::services().webRoot);
        int beforeFirstBand = -1;
        const report::Document doc =
            r.run(context(server.url() + QUrl(web->url()).path(), 3000), [&server, &beforeFirstBand] {
                if (beforeFirstBand < 0)
                    beforeFirstBand = server.requests();
            });
        ASSERT_FALSE(doc.pages.empty()) << r.name;
        // The count before the first band equals the final count, so nothing is fetched once
        // layout has started.
        EXPECT_EQ(beforeFirstBand, r.distinct) << r.name;
        EXPECT_EQ(server.requests(), r.distinct) << r.name;
        for (const auto& [path, n] : server.requestsByPath().asKeyValueRange())
            EXPECT_EQ(n, 1) << r.name << ": " << path.toStdString();
    }
}

TEST_F(PicturesBeforeLayout, AServerThatNeverAnswersCostsOneTimeOut) {
    const int timeoutMs = 400;
    for (const Report& r : reportsWithPictures()) {
        CountingWebServer server(testsupport::services().webRoot);
        // Answers take far longer than the 400 ms time-out, so every fetch of the run fails.
        server.setDelay(60s);
        QElapsedTimer clock;
        clock.start();
        const report::Document doc = r.run(context(server.url() + QUrl(web->url()).path(), timeoutMs), [] {});
        const qint64 took = clock.elapsed();
        std::printf("%s, server silent: %lld ms, %d requests\n", r.name, static_cast<long long>(took),
                    server.requests());
        ASSERT_FALSE(doc.pages.empty()) << r.name;
        // Waiting out each location in turn would take six or more time-outs, at least 2.4 s;
        // staying under 800 ms means the run waited about one time-out.
        EXPECT_LT(took, 2 * timeoutMs) << r.name;
        // Nothing came: no served picture (photo, logos, silhouette) is in the document.
        for (const PlacedPicture& p : pictures(doc))
            for (const QSize served : {QSize(21, 30), QSize(40, 11), QSize(20, 10), QSize(7, 9)})
                EXPECT_NE(p.image.size(), served) << r.name << ": " << p;
    }
}

} // namespace
