// The league's images: their locations, and FetchWebImage against the private web server.
#include "platform/config/Settings.h"
#include "platform/report/BandRenderer.h"
#include "reports/PageImages.h"
#include "reports/WebImages.h"
#include "support/CountingWebServer.h"
#include "support/Services.h"
#include "support/WebFolder.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using net::ImageKind;
using reports::WebImages;
using testsupport::CountingWebServer;

namespace {

// Built from the settings, the team folder and league code "01"; only the base address comes from
// the settings.
TEST(WebImageLocations, ArePlainConcatenationsAndTheHeaderFormDoublesTheSlash) {
    config::Settings settings;
    settings.webBaseUrl = "http://liga.test";
    const WebImages images(settings, "/imagenes/beta/", "01");
    EXPECT_EQ(images.leagueLogo(), "http://liga.test/imagenes/LOGOS_LIGAS/01.png");
    EXPECT_EQ(images.silhouette(), "http://liga.test/imagenes/FotoSilueta.jpg");
    // The header form appends the folder, which already starts with "/", to the base, giving "//";
    // teamLogo gives a single slash.
    EXPECT_EQ(images.teamLogoHeader("05"), "http://liga.test//imagenes/beta/05.jpg");
    EXPECT_EQ(images.teamLogo("05"), "http://liga.test/imagenes/beta/05.jpg");
    EXPECT_EQ(images.playerPhoto("1234567"), "http://liga.test/imagenes/beta/1234567.jpg");
    // With no imageTimeoutMs set, the time-out is 10 s; setting 250 gives 250 ms.
    EXPECT_EQ(images.timeout(), 10s);

    settings.imageTimeoutMs = 250;
    EXPECT_EQ(WebImages(settings, "/imagenes/beta/", "01").timeout(), 250ms);
}

// Served: the league logo 01.png (20x10), team 05.jpg (30x15), team 07.jpg that is not an image, and
// the silhouette (7x9). A silent server accepts connections and never answers.
class FetchWebImage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        web = new WebFolder("reports-images");
        web->write("imagenes/LOGOS_LIGAS/01.png", encodedImage({20, 10}, "PNG"));
        web->write("imagenes/FotoSilueta.jpg", encodedImage({7, 9}, "JPEG"));
        web->write("imagenes/equipos/05.jpg", encodedImage({30, 15}, "JPEG"));
        web->write("imagenes/equipos/07.jpg", "<html>no es una imagen</html>");
        silent = new QTcpServer;
        // Listening on a port chosen by the system; the suite never accepts or answers, so a
        // client waits until its own time-out.
        ASSERT_TRUE(silent->listen(QHostAddress::LocalHost));
    }
    static void TearDownTestSuite() {
        delete silent;
        delete web;
    }
    static WebImages images(const QString& base) {
        config::Settings settings;
        settings.webBaseUrl = base;
        settings.imageTimeoutMs = 300; // bounds the silent server's case
        return WebImages(settings, "/imagenes/equipos/", "01");
    }
    static QString silentLocation() {
        // Uses the silent server's port, so the request connects and then hangs.
        return QStringLiteral("http://127.0.0.1:%1/imagenes/LOGOS_LIGAS/01.png").arg(silent->serverPort());
    }
    static inline WebFolder* web = nullptr;
    static inline QTcpServer* silent = nullptr;
};

TEST_F(FetchWebImage, GivesThePictureOrTheSilhouetteOnAnyFailure) {
    const WebImages live = images(web->url());
    const QSize silhouette(7, 9);
    const struct {
        const char* what;
        QString location;
        ImageKind kind;
        QSize expected;
    } cases[] = {
        {"PNG served", live.leagueLogo(), ImageKind::Png, {20, 10}},
        {"JPEG served", live.teamLogo("05"), ImageKind::Jpeg, {30, 15}},
        {"404", live.playerPhoto("404"), ImageKind::Jpeg, silhouette},
        {"body not an image", live.teamLogo("07"), ImageKind::Jpeg, silhouette},
        {"connection refused", refusedLocation(), ImageKind::Png, silhouette},
        {"server never answers", silentLocation(), ImageKind::Png, silhouette},
    };
    // Each failure, from a 404 to a non-image body or no answer within 300 ms, comes back as the
    // 7x9 silhouette.
    for (const auto& c : cases)
        EXPECT_EQ(live.FetchWebImage(c.location, c.kind).size(), c.expected) << c.what;
}

TEST_F(FetchWebImage, WithoutASilhouetteThereIsNoPicture) {
    const WebImages bare = images(web->url() + "/sin-imagenes");
    // Under "/sin-imagenes" the silhouette is missing too, so a failed fetch gives a null image.
    EXPECT_TRUE(bare.FetchWebImage(bare.leagueLogo(), ImageKind::Png).isNull());

    // A report image keeps no picture from the band printed before it.
    const WebImages live = images(web->url());
    report::Element logo = report::picture("QRImageLogoEquipo", QRectF(0, 0, 100, 100));
    live.FetchWebImage(live.teamLogo("05"), ImageKind::Jpeg, logo);
    ASSERT_FALSE(logo.image.isNull());
    // A failed fetch overwrites the element's image with a null one instead of leaving team 05's
    // logo from the call before.
    bare.FetchWebImage(bare.teamLogo("05"), ImageKind::Jpeg, logo);
    EXPECT_TRUE(logo.image.isNull());
}

// The same pictures through a server that counts requests: team 05 (30x15), the league logo, the
// silhouette; player 404 has no photo.
class CachedImages : public FetchWebImage {
protected:
    void SetUp() override { server = std::make_unique<CountingWebServer>(testsupport::services().webRoot); }
    // The counting server's address plus the web folder's path, so it serves the same files while
    // counting each path.
    WebImages counted(WebImages::Fetching fetching, int timeoutMs = 3000) const {
        config::Settings settings;
        settings.webBaseUrl = server->url() + QUrl(web->url()).path();
        settings.imageTimeoutMs = timeoutMs;
        return WebImages(settings, "/imagenes/equipos/", "01", fetching);
    }
    // The server counts by path, so locations are reduced to their path before asking for counts.
    QString path(const QString& location) const { return QUrl(location).path(); }
    static void wait(std::chrono::milliseconds time) {
        QEventLoop loop;
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        // Runs the event loop, so asynchronous replies and timers are delivered during the wait,
        // which a blocking sleep would not do.
        loop.exec();
    }
    std::unique_ptr<CountingWebServer> server;
};

TEST_F(CachedImages, EachLocationOnceTheSilhouetteOnceAndPicturesShared) {
    // Five bands of a small box showing team 05, five showing a missing photo.
    const QRectF box(0, 0, 5, 4); // half a millimetre: the document keeps 6x5 pixels at most
    const struct {
        WebImages::Fetching fetching;
        int photo, silhouette, logo; // requests
    } cases[] = {{WebImages::Fetching::EveryCall, 5, 5, 5}, {WebImages::Fetching::Cached, 1, 1, 1}};
    std::vector<report::Picture> held[2]; // what each band's image holds
    for (const auto& c : cases) {
        server->resetCounts();
        const WebImages images = counted(c.fetching);
        // &c - cases is 0 for EveryCall and 1 for Cached.
        std::vector<report::Picture>& out = held[&c - cases];
        for (int band = 0; band < 5; ++band) {
            // Each band uses a new copy, yet Cached still counts one request a location, so copies
            // share one cache.
            const WebImages copy = images; // as a band's callback holds it
            report::Element logo = report::picture("QRImage3", box);
            copy.FetchWebImage(copy.teamLogo("05"), ImageKind::Jpeg, logo);
            out.push_back(logo.image);
            report::Element photo = report::picture("QRImageFoto", box);
            copy.FetchWebImage(copy.playerPhoto("404"), ImageKind::Jpeg, photo);
            out.push_back(photo.image);
        }
        EXPECT_EQ(server->requests(path(images.playerPhoto("404"))), c.photo);
        EXPECT_EQ(server->requests(path(images.silhouette())), c.silhouette);
        EXPECT_EQ(server->requests(path(images.teamLogo("05"))), c.logo);
    }
    // What is painted is the same either way; cached, every band holds the fetched bytes, one copy.
    for (size_t i = 0; i < held[0].size(); ++i)
        EXPECT_EQ(report::imageForBox(held[0][i], box), report::imageForBox(held[1][i], box)) << i;
    // The 30x15 logo fitted into the 6x5 limit gives 6x3 for the first held picture.
    EXPECT_EQ(report::imageForBox(held[1][0], box).size(), QSize(6, 3));
    EXPECT_EQ(report::imageForBox(held[1][1], box).size(), QSize(7, 9).scaled(6, 5, Qt::KeepAspectRatio));
    // The logo is held as its fetched bytes, while the silhouette is held decoded at full size.
    EXPECT_TRUE(held[1][0].encoded());
    EXPECT_EQ(held[1][1].size(), QSize(7, 9)); // the silhouette, as fetched
    // Later bands alternate logo and photo, so index i shares its cacheKey with index 0 for logos
    // and index 1 for photos.
    for (size_t i = 2; i < held[1].size(); ++i)
        EXPECT_EQ(held[1][i].cacheKey(), held[1][i % 2].cacheKey()) << i;
}

TEST_F(CachedImages, EveryMissingPictureSharesOneSilhouette) {
    const WebImages images = counted(WebImages::Fetching::Cached);
    const QRectF box(0, 0, 5, 4);
    std::vector<report::Picture> shown;
    // Three missing photos: one request each, plus one for the silhouette they all share, make the
    // 4 requests expected below.
    for (const QString player : {"401", "402", "403"}) {
        report::Element photo = report::picture("QRImageFoto", box);
        images.FetchWebImage(images.playerPhoto(player), ImageKind::Jpeg, photo);
        shown.push_back(photo.image);
    }
    EXPECT_EQ(report::imageForBox(shown[0], box).size(), QSize(7, 9).scaled(6, 5, Qt::KeepAspectRatio));
    EXPECT_EQ(shown[1].cacheKey(), shown[0].cacheKey());
    EXPECT_EQ(shown[2].cacheKey(), shown[0].cacheKey());
    EXPECT_EQ(server->requests(path(images.silhouette())), 1);
    // The full-size silhouette is still there for whoever asks for it.
    EXPECT_EQ(images.FetchWebImage(images.playerPhoto("401"), ImageKind::Jpeg).size(), QSize(7, 9));
    EXPECT_EQ(server->requests(), 4);
}

TEST_F(CachedImages, PrefetchFetchesWithTheSilhouetteAndLaterCallsAskNothing) {
    const WebImages images = counted(WebImages::Fetching::Cached);
    // The duplicate team 05 entry is asked once. League logo, team 05, photo 404 and the
    // silhouette its failure needs make 4 requests.
    images.prefetch({{images.leagueLogo(), ImageKind::Png},
                     {images.teamLogo("05"), ImageKind::Jpeg},
                     {images.teamLogo("05"), ImageKind::Jpeg},
                     {images.playerPhoto("404"), ImageKind::Jpeg}});
    EXPECT_EQ(server->requests(), 4);
    EXPECT_EQ(images.FetchWebImage(images.leagueLogo(), ImageKind::Png).size(), QSize(20, 10));
    EXPECT_EQ(images.FetchWebImage(images.teamLogo("05"), ImageKind::Jpeg).size(), QSize(30, 15));
    EXPECT_EQ(images.FetchWebImage(images.playerPhoto("404"), ImageKind::Jpeg).size(), QSize(7, 9));
    EXPECT_EQ(server->requests(), 4);

    // clear() forgets, for every copy.
    const WebImages copy = images;
    // Clearing through one object empties the cache every copy reads, so the copy's next call asks
    // again and the count becomes 5.
    images.clear();
    EXPECT_EQ(copy.FetchWebImage(copy.teamLogo("05"), ImageKind::Jpeg).size(), QSize(30, 15));
    EXPECT_EQ(server->requests(), 5);
}

TEST_F(CachedImages, TimeOutOfTheSettingsGivesTheSilhouetteAndIsNotWaitedForAgain) {
    // The 300 ms time-out is well under the 3 s hold-back, so the first call gives the silhouette.
    // The second gets it from the cache without waiting, and the location is asked only once.
    const WebImages images = counted(WebImages::Fetching::Cached, 300);
    server->holdBack(path(images.teamLogo("05")), 3s);
    EXPECT_EQ(images.FetchWebImage(images.teamLogo("05"), ImageKind::Jpeg).size(), QSize(7, 9));
    EXPECT_EQ(images.FetchWebImage(images.teamLogo("05"), ImageKind::Jpeg).size(), QSize(7, 9));
    EXPECT_EQ(server->requests(path(images.teamLogo("05"))), 1);
}

TEST_F(CachedImages, PageShowsWhatWasAskedLastForEachSlot) {
    config::Settings settings;
    settings.webBaseUrl = server->url() + QUrl(web->url()).path();
    login::LeagueContext league;
    league.codigoLiga = "01";
    league.imagenesWEB = "/imagenes/equipos/";
    league.settings = settings;
    reports::PageImages page;
    std::vector<std::pair<QString, QSize>> shown;
    const auto into = [&](const QString& slot) {
        return [&shown, slot](const QImage& image) { shown.emplace_back(slot, image.size()); };
    };
    // Before abrirLiga there are no images to fetch with, and the call never reaches the callback.
    page.show("logo", "http://x/y.jpg", ImageKind::Jpeg, into("logo"));
    EXPECT_TRUE(shown.empty()); // no league yet

    page.abrirLiga(league);
    const WebImages& images = *page.images();
    // The league logo answers after 400 ms. The slot's later request for team 05 replaces it, so
    // only 30x15 reaches "logo" and the slow answer is dropped.
    server->holdBack(path(images.leagueLogo()), 400ms);
    // The user moves from a team whose answer is slow to one whose answer is quick; the photo slot
    // waits for the missing photo's silhouette.
    page.show("logo", images.leagueLogo(), ImageKind::Png, into("logo"));
    page.show("logo", images.teamLogo("05"), ImageKind::Jpeg, into("logo"));
    page.show("foto", images.playerPhoto("404"), ImageKind::Jpeg, into("foto"));
    EXPECT_TRUE(shown.empty()); // nothing waits inside the calls
    wait(700ms);
    // Replies can arrive in either order, so slots are sorted before comparing.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(shown, (std::vector<std::pair<QString, QSize>>{{"foto", {7, 9}}, {"logo", {30, 15}}}));

    // Known now: shown at once. A cancelled slot and a league changed meanwhile drop what comes.
    shown.clear();
    page.show("logo", images.leagueLogo(), ImageKind::Png, into("logo"));
    EXPECT_EQ(shown, (std::vector<std::pair<QString, QSize>>{{"logo", {20, 10}}}));
    shown.clear();
    // The photo is cancelled before it can arrive, and reopening the league drops team 06's
    // pending answer, so after 300 ms nothing was shown.
    page.show("foto", images.playerPhoto("777"), ImageKind::Jpeg, into("foto"));
    page.cancel("foto");
    page.show("logo", images.teamLogo("06"), ImageKind::Jpeg, into("logo"));
    page.abrirLiga(league);
    wait(300ms);
    EXPECT_TRUE(shown.empty());
}

} // namespace
