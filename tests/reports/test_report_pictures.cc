// Pictures of a report run: fetched once per location, in parallel before layout, with the same result as
// fetching them band by band.
#include "platform/db/WorkInProgress.h"
#include "platform/report/TextDump.h"
#include "reports/ReportFrame.h"
#include "support/CountingWebServer.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using net::ImageKind;
using report::mm;
using reports::WebImages;
using testsupport::CountingWebServer;

namespace {

const QDateTime PrintedAt(QDate(2024, 5, 6), QTime(21, 7, 3));

// 25 players, 1001 to 1025, of teams 01 to 05 in turn. Served: a photo of each player but every fifth
// (20+n by 30 pixels), the logos of teams 01 to 04, the league logo ZZ.png and the silhouette (7x9).
class ReportPictures : public testing::Test {
protected:
    static void SetUpTestSuite() {
        web = new WebFolder("report-pictures");
        for (int n = 1; n <= 25; ++n)
            if (n % 5 != 0)
                web->write(QStringLiteral("imagenes/liga/%1.jpg").arg(1000 + n),
                           encodedImage({20 + n, 30}, "JPEG"));
        for (int t = 1; t <= 4; ++t)
            web->write(QStringLiteral("imagenes/liga/0%1.jpg").arg(t), encodedImage({40, 10 + t}, "JPEG"));
        web->write("imagenes/LOGOS_LIGAS/ZZ.png", encodedImage({20, 10}, "PNG"));
        web->write("imagenes/FotoSilueta.jpg", encodedImage({7, 9}, "JPEG"));
        league = new LeagueFixture("pictures");
        QStringList rows;
        for (int n = 1; n <= 25; ++n)
            rows << QStringLiteral("('%1','Jugador %2','0%3')").arg(1000 + n).arg(n).arg((n - 1) % 5 + 1);
        league->exec("INSERT INTO Jugadores (Codigo,Nombre,Cod_Equipo) VALUES " + rows.join(',') + ";");
    }
    static void TearDownTestSuite() {
        delete league;
        delete web;
    }
    void SetUp() override { server = std::make_unique<CountingWebServer>(testsupport::services().webRoot); }

    struct Run {
        WebImages::Fetching fetching = WebImages::Fetching::Cached;
        bool declared = true;
        int timeoutMs = 3000;
    };
    struct Ran {
        report::Document doc;
        int requestsBeforeFirstBand = -1;
        bool declaredWhileHeldOff = false;
    };

    // A roster: the team's logo in the page header (as every page's record has it) with the league's,
    // and a line per player with the photo and the team logo.
    Ran roster(const Run& how) const {
        login::LeagueContext context = league->context();
        context.settings.webBaseUrl = server->url() + QUrl(web->url()).path();
        context.settings.imageTimeoutMs = how.timeoutMs;
        reports::ReportFrame frame(context);
        frame.fetching = how.fetching;
        frame.layout.printedAt = PrintedAt;
        db::Query players("QryJugadores");
        players.setSql(QStringLiteral("SELECT Codigo, Nombre, Cod_Equipo FROM Jugadores ORDER BY Codigo"));

        Ran ran;
        const auto definition = [&] {
            report::ReportDefinition r;
            reports::HeaderOptions options;
            options.left = reports::HeaderImage{reports::HeaderImage::TeamLogo, "QRImageLogoEquipo"};
            options.teamField = "Cod_Equipo";
            report::Band header = frame.pageHeader(r.page, options);
            // What the server was asked before the first band's callback (the engine calls the first
            // line's before the page's header).
            const auto firstBand = [&ran, this] {
                if (ran.requestsBeforeFirstBand < 0)
                    ran.requestsBeforeFirstBand = server->requests();
            };
            reports::addBeforePrint(header, [firstBand](report::BandEvent&) { firstBand(); });
            r.pageHeader = header;
            r.pageFooters = {frame.pageFooter(r.page)};
            r.detail.name = "DetailBand1";
            r.detail.height = mm(30);
            r.detail.elements = {
                report::fieldText("QRDBTextNombre", QRectF(mm(40), mm(2), mm(60), mm(6)), "Nombre"),
                report::picture("QRImageFoto", QRectF(0, 0, mm(20), mm(28))),
                report::picture("QRImageEquipo", QRectF(mm(25), 0, mm(10), mm(10)))};
            const WebImages images = frame.images();
            r.detail.beforePrint = [images, firstBand](report::BandEvent& e) {
                firstBand();
                images.FetchWebImage(images.playerPhoto(e.record.value("Codigo").toString()), ImageKind::Jpeg,
                                     *e.band.element("QRImageFoto"));
                images.FetchWebImage(images.teamLogo(e.record.value("Cod_Equipo").toString()),
                                     ImageKind::Jpeg, *e.band.element("QRImageEquipo"));
            };
            return r;
        };
        reports::PictureDeclaration declaration;
        if (how.declared)
            declaration = [&](const db::Query& rows, const WebImages& images) {
                ran.declaredWhileHeldOff = db::WorkInProgress::active();
                reports::WebPictures p =
                    reports::picturesOfRows(rows, "Codigo", images, &WebImages::playerPhoto);
                const reports::WebPictures logos =
                    reports::picturesOfRows(rows, "Cod_Equipo", images, &WebImages::teamLogo);
                p.insert(p.end(), logos.begin(), logos.end());
                return p;
            };
        ran.doc = frame.run({players, {}}, {}, definition, declaration);
        return ran;
    }

    static inline WebFolder* web = nullptr;
    static inline LeagueFixture* league = nullptr;
    std::unique_ptr<CountingWebServer> server;
};

TEST_F(ReportPictures, EachDistinctPictureOnceBeforeLayoutWithTheSameDocument) {
    // Distinct locations: 25 photos, 5 team logos of the lines, 5 of the header (with its doubled
    // slash), the league logo, the silhouette.
    const int distinct = 37;
    const struct {
        const char* what;
        Run how;
        int requests;        // -1: more than distinct
        int beforeFirstBand; // -1: not checked
    } cases[] = {
        {"one request per band", {WebImages::Fetching::EveryCall, false}, -1, 0},
        {"declared", {WebImages::Fetching::Cached, true}, distinct, distinct},
        {"not declared: the header's own, the rest as bands ask",
         {WebImages::Fetching::Cached, false},
         distinct,
         7},
    };
    std::vector<report::Document> docs;
    for (const auto& c : cases) {
        server->resetCounts();
        const Ran ran = roster(c.how);
        docs.push_back(ran.doc);
        std::printf("%s: %d requests\n", c.what, server->requests());
        if (c.requests < 0) {
            EXPECT_GT(server->requests(), distinct) << c.what;
        } else {
            EXPECT_EQ(server->requests(), c.requests) << c.what;
            for (const auto& [p, n] : server->requestsByPath().asKeyValueRange())
                EXPECT_EQ(n, 1) << c.what << ": " << p.toStdString();
        }
        EXPECT_EQ(ran.requestsBeforeFirstBand, c.beforeFirstBand) << c.what;
        EXPECT_EQ(ran.declaredWhileHeldOff, c.how.declared) << c.what;
    }
    ASSERT_EQ(docs[0].pages.size(), 4u);
    // Line by line, the photo then the team logo: player 1001 has his photo, 1005 and team 05 fall back.
    std::vector<QSize> lines;
    for (const PlacedPicture& p : pictures(docs[1]))
        if (p.band == "DetailBand1")
            lines.push_back(p.image.size());
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], QSize(21, 30));
    EXPECT_EQ(lines[1], QSize(40, 11));
    EXPECT_EQ(lines[8], QSize(7, 9));
    EXPECT_EQ(lines[9], QSize(7, 9));
    for (size_t i = 1; i < docs.size(); ++i) {
        EXPECT_EQ(report::documentText(docs[i]), report::documentText(docs[0])) << cases[i].what;
        EXPECT_EQ(pictures(docs[i]), pictures(docs[0])) << cases[i].what;
    }
}

TEST_F(ReportPictures, PrefetchOverlapsItsRequestsAndKeepsTheTimeOut) {
    server->setDelay(50ms);
    const auto path = [&](const QString& file) { return QUrl(web->url()).path() + "/imagenes/liga/" + file; };
    server->holdBack(path("1001.jpg"), 3s); // longer than the time-out of the settings
    std::vector<report::Document> docs;
    for (const auto fetching : {WebImages::Fetching::EveryCall, WebImages::Fetching::Cached}) {
        server->resetCounts();
        QElapsedTimer clock;
        clock.start();
        docs.push_back(roster({fetching, true, 500}).doc);
        std::printf("%s, 50 ms an answer: %d requests, %lld ms, at most %d at once\n",
                    fetching == WebImages::Fetching::Cached ? "prefetched" : "one request per band",
                    server->requests(), static_cast<long long>(clock.elapsed()), server->mostAtOnce());
        EXPECT_EQ(server->requests(path("1001.jpg")), 1);
        // Band by band, one at a time (and the photo given up on, until the server sees it gone).
        if (fetching == WebImages::Fetching::Cached)
            EXPECT_GT(server->mostAtOnce(), 2);
        else
            EXPECT_LE(server->mostAtOnce(), 2);
    }
    // The photo that did not come in time is the silhouette, in both.
    EXPECT_EQ(pictures(docs[1]), pictures(docs[0]));
    for (const PlacedPicture& p : pictures(docs[1]))
        if (p.band == "DetailBand1") {
            EXPECT_EQ(p.image.size(), QSize(7, 9));
            break;
        }
}

} // namespace
