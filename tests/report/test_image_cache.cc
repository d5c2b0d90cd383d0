// The parallel HTTP client and the picture cache, against a web server that counts what it is asked and
// can hold its answers back.
#include "platform/net/HttpClient.h"
#include "platform/net/ImageCache.h"
#include "support/CountingWebServer.h"
#include "support/Services.h"
#include "support/WebFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using net::ImageKind;
using testsupport::CountingWebServer;

namespace {

// Twelve pictures p01.jpg .. p12.jpg (10+i by 10), logo.png (20x10), silhouette.jpg (7x9) and text.png,
// which is not an image, served by a counting server over the folder.
class Parallel : public testing::Test {
protected:
    static void SetUpTestSuite() {
        web = new WebFolder("net-parallel");
        for (int i = 1; i <= 12; ++i)
            web->write(name(i), encodedImage({10 + i, 10}, "JPEG"));
        web->write("logo.png", encodedImage({20, 10}, "PNG"));
        web->write("silhouette.jpg", encodedImage({7, 9}, "JPEG"));
        web->write("text.png", "<html>no es una imagen</html>");
    }
    static void TearDownTestSuite() { delete web; }
    void SetUp() override { server = std::make_unique<CountingWebServer>(testsupport::services().webRoot); }

    static QString name(int i) { return QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')); }
    QString path(const QString& file) const { return QUrl(web->url()).path() + '/' + file; }
    QUrl url(const QString& file) const { return QUrl(server->url() + path(file)); }

    static void wait(std::chrono::milliseconds time) {
        QEventLoop loop;
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        loop.exec();
    }

    static inline WebFolder* web = nullptr;
    std::unique_ptr<CountingWebServer> server;
};

TEST_F(Parallel, ClientKeepsToItsBoundOverKeptAliveConnectionsAndAnswersInOrder) {
    server->setDelay(150ms);
    std::vector<QUrl> urls;
    for (int i = 1; i <= 12; ++i)
        urls.push_back(url(name(i)));
    urls.push_back(url("none.jpg"));

    net::HttpClient client(3);
    QElapsedTimer clock;
    clock.start();
    const std::vector<net::HttpResult> got = client.getAll(urls, 5s);
    std::printf("13 requests of 150 ms over 3 connections: %lld ms\n",
                static_cast<long long>(clock.elapsed()));

    ASSERT_EQ(got.size(), urls.size());
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(got[i - 1].body, encodedImage({10 + i, 10}, "JPEG")) << i;
    EXPECT_EQ(got.back().status, 404);
    EXPECT_FALSE(got.back().ok());
    EXPECT_EQ(server->requests(), 13);
    EXPECT_EQ(server->mostAtOnce(), 3);  // in parallel, and never more than the bound
    EXPECT_LE(server->connections(), 3); // kept alive: not one connection per request
}

TEST_F(Parallel, TimeOutCountsFromTheRequestsOwnStartNotFromTheQueue) {
    // One connection, six answers of 200 ms: the last is sent after a second of queueing, yet each
    // request alone stays well inside its 700 ms.
    server->setDelay(200ms);
    std::vector<QUrl> urls;
    for (int i = 1; i <= 6; ++i)
        urls.push_back(url(name(i)));
    net::HttpClient client(1);
    for (const net::HttpResult& r : client.getAll(urls, 700ms))
        EXPECT_TRUE(r.ok()) << r.error.toStdString();

    // A request held back past its time-out fails alone; the others are answered.
    server->holdBack(path(name(2)), 3s);
    const std::vector<net::HttpResult> got = client.getAll({url(name(1)), url(name(2)), url(name(3))}, 700ms);
    EXPECT_TRUE(got[0].ok());
    EXPECT_TRUE(got[1].error.contains("Tiempo de espera agotado")) << got[1].error.toStdString();
    EXPECT_TRUE(got[2].ok());

    // A client that gives up on a silent server: what it still queues for it fails with the first
    // time-out, and so does what is asked later.
    net::HttpClient givingUp(1);
    givingUp.setGiveUp(true);
    QElapsedTimer clock;
    clock.start();
    const std::vector<net::HttpResult> late =
        givingUp.getAll({url(name(2)), url(name(1)), url(name(3))}, 700ms);
    EXPECT_LT(clock.elapsed(), 1400);
    for (const net::HttpResult& r : late)
        EXPECT_TRUE(r.error.contains("Tiempo de espera agotado")) << r.error.toStdString();
    EXPECT_FALSE(givingUp.getOne(url(name(1)), 700ms).ok());
    EXPECT_EQ(server->requests(path(name(1))), 2); // the two rounds above, none from this client
}

TEST_F(Parallel, AnswersComeLaterAndNotAfterTheClientIsGone) {
    auto client = std::make_unique<net::HttpClient>(2);
    bool invalid = false;
    client->get(QUrl("sin esquema"), 1s, [&](const net::HttpResult& r) { invalid = !r.ok(); });
    EXPECT_FALSE(invalid); // never inside the call
    wait(50ms);
    EXPECT_TRUE(invalid);

    server->setDelay(300ms);
    int answered = 0;
    for (int i = 1; i <= 4; ++i)
        client->get(url(name(i)), 5s, [&](const net::HttpResult&) { ++answered; });
    wait(50ms);
    client.reset();
    wait(500ms);
    EXPECT_EQ(answered, 0);
}

TEST_F(Parallel, CacheAsksEachLocationOnceFailuresIncluded) {
    server->setDelay(50ms);
    net::ImageCache cache(5s);
    const std::vector<net::ImageRequest> wanted{
        {url("p01.jpg"), ImageKind::Jpeg}, {url("p01.jpg"), ImageKind::Jpeg},
        {url("logo.png"), ImageKind::Png}, {url("none.jpg"), ImageKind::Jpeg},
        {url("text.png"), ImageKind::Png}, {url("p02.jpg"), ImageKind::Jpeg},
    };
    cache.prefetch(wanted);
    for (const net::ImageRequest& r : wanted)
        EXPECT_TRUE(cache.contains(r.url, r.kind)) << r.url.toString().toStdString();
    EXPECT_EQ(server->requests(), 5);

    const struct {
        const char* what;
        QString file;
        ImageKind kind;
        QSize size;
        bool fallback;
    } cases[] = {
        {"JPEG served", "p01.jpg", ImageKind::Jpeg, {11, 10}, false},
        {"PNG served", "logo.png", ImageKind::Png, {20, 10}, false},
        {"404", "none.jpg", ImageKind::Jpeg, {7, 9}, true},
        {"body not an image", "text.png", ImageKind::Png, {7, 9}, true},
        {"not asked before", "p03.jpg", ImageKind::Jpeg, {13, 10}, false},
        {"JPEG asked as PNG: another answer", "p02.jpg", ImageKind::Png, {7, 9}, true},
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases) {
            const net::ImageFetch got = cache.fetch(url(c.file), c.kind, url("silhouette.jpg"));
            EXPECT_EQ(got.image.size(), c.size) << c.what;
            EXPECT_EQ(got.fallback, c.fallback) << c.what;
            EXPECT_EQ(got.error.isEmpty(), !c.fallback) << c.what;
        }
    // Once each: five prefetched, p03, p02 as PNG, and the silhouette.
    EXPECT_EQ(server->requests(), 8);
    for (const auto& [p, n] : server->requestsByPath().asKeyValueRange())
        EXPECT_EQ(n, p.endsWith("p02.jpg") ? 2 : 1) << p.toStdString();

    // A picture is decoded once and shared by whoever shows it.
    EXPECT_EQ(cache.get(url("p01.jpg"), ImageKind::Jpeg).image.cacheKey(),
              cache.get(url("p01.jpg"), ImageKind::Jpeg).image.cacheKey());
}

TEST_F(Parallel, CacheAnswersLaterAskersOfOneLocationWithOneRequest) {
    server->setDelay(200ms);
    net::ImageCache cache(5s);
    std::vector<QSize> got;
    for (int i = 0; i < 3; ++i)
        cache.getLater(url("p05.jpg"), ImageKind::Jpeg,
                       [&](const net::ImageAnswer& a) { got.push_back(a.image.size()); });
    EXPECT_TRUE(got.empty());
    cache.prefetch({{url("p05.jpg"), ImageKind::Jpeg}}); // waits for the same request
    EXPECT_EQ(got, std::vector<QSize>(3, QSize(15, 10)));
    cache.getLater(url("p05.jpg"), ImageKind::Jpeg,
                   [&](const net::ImageAnswer& a) { got.push_back(a.image.size()); });
    EXPECT_EQ(got.size(), 4u); // known: at once
    EXPECT_EQ(server->requests(), 1);
}

TEST_F(Parallel, PicturesBeyondTheBudgetOrReleasedAreDecodedAgainNotFetchedAgain) {
    // A budget of one picture of 11x10: the others keep their bodies only.
    net::ImageCache cache(5s, 6, QImage(11, 10, QImage::Format_RGB32).sizeInBytes());
    std::vector<net::ImageRequest> wanted;
    for (int i = 1; i <= 4; ++i)
        wanted.push_back({url(name(i)), ImageKind::Jpeg});
    cache.prefetch(wanted);
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= 4; ++i) {
            const QUrl u = url(name(i));
            EXPECT_TRUE(cache.succeeds(u, ImageKind::Jpeg));
            const QImage got = cache.get(u, ImageKind::Jpeg).image;
            EXPECT_EQ(got.size(), QSize(10 + i, 10)) << i;
            EXPECT_EQ(got, QImage::fromData(encodedImage({10 + i, 10}, "JPEG"), "JPEG")) << i;
            cache.release(u, ImageKind::Jpeg);
        }
    }
    EXPECT_EQ(server->requests(), 4);
}

} // namespace
