// The league's images: their locations, and FetchWebImage against the private web server.
#include "platform/config/Settings.h"
#include "reports/WebImages.h"
#include "support/WebFolder.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using net::ImageKind;
using reports::WebImages;

namespace {

TEST(WebImageLocations, ArePlainConcatenationsAndTheHeaderFormDoublesTheSlash) {
    config::Settings settings;
    settings.webBaseUrl = "http://liga.test";
    const WebImages images(settings, "/imagenes/beta/", "01");
    EXPECT_EQ(images.leagueLogo(), "http://liga.test/imagenes/LOGOS_LIGAS/01.png");
    EXPECT_EQ(images.silhouette(), "http://liga.test/imagenes/FotoSilueta.jpg");
    EXPECT_EQ(images.teamLogoHeader("05"), "http://liga.test//imagenes/beta/05.jpg");
    EXPECT_EQ(images.teamLogo("05"), "http://liga.test/imagenes/beta/05.jpg");
    EXPECT_EQ(images.playerPhoto("1234567"), "http://liga.test/imagenes/beta/1234567.jpg");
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
    for (const auto& c : cases)
        EXPECT_EQ(live.FetchWebImage(c.location, c.kind).size(), c.expected) << c.what;
}

TEST_F(FetchWebImage, WithoutASilhouetteThereIsNoPicture) {
    const WebImages bare = images(web->url() + "/sin-imagenes");
    EXPECT_TRUE(bare.FetchWebImage(bare.leagueLogo(), ImageKind::Png).isNull());

    // A report image keeps no picture from the band printed before it.
    const WebImages live = images(web->url());
    report::Element logo = report::picture("QRImageLogoEquipo", QRectF(0, 0, 100, 100));
    live.FetchWebImage(live.teamLogo("05"), ImageKind::Jpeg, logo);
    ASSERT_FALSE(logo.image.isNull());
    bare.FetchWebImage(bare.teamLogo("05"), ImageKind::Jpeg, logo);
    EXPECT_TRUE(logo.image.isNull());
}

} // namespace
