// HTTP GET and image fetch against the private web server of scripts/services.
#include "platform/net/HttpGet.h"
#include "platform/net/ImageFetch.h"
#include "support/Services.h"
#include "support/WebFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A folder of its own under the web root: logo.png 20x10, photo.jpg 30x15, silhouette.jpg 7x9 and
// text.png, which is not an image.
class Http : public testing::Test {
protected:
    // Runs once for the whole suite; the process id in the folder name keeps separate test
    // processes apart on the shared web root.
    static void SetUpTestSuite() {
        const auto& env = testsupport::services();
        folder_ = QStringLiteral("/net-test-%1/").arg(QCoreApplication::applicationPid());
        dir_ = env.webRoot + folder_;
        QDir().mkpath(dir_);
        write("logo.png", encodedImage({20, 10}, "PNG"));
        write("photo.jpg", encodedImage({30, 15}, "JPEG"));
        write("silhouette.jpg", encodedImage({7, 9}, "JPEG"));
        // text.png is served with a success status but its body is HTML, so only decoding can tell
        // that it is not a picture.
        write("text.png", "<html>not found</html>");
    }
    // Removes the folder and everything written into it.
    static void TearDownTestSuite() { QDir(dir_).removeRecursively(); }

    // A failed ASSERT here returns from write only; the fatal failure is still recorded.
    static void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir_ + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // folder_ starts and ends with a slash, so httpUrl + folder_ + name forms a complete path.
    static QUrl url(const QString& name) { return QUrl(testsupport::services().httpUrl + folder_ + name); }
    static QUrl closedPort() { return QUrl(refusedLocation()); }

    static inline QString folder_;
    static inline QString dir_;
};

// A 404 comes back with its status and an empty body, yet ok() is false; a location with no scheme
// fails without any request.
TEST_F(Http, GetReturnsTheBodyAndHttpErrorsAreErrors) {
    const net::HttpResult ok = net::httpGet(url("photo.jpg"));
    EXPECT_TRUE(ok.ok()) << ok.error.toStdString();
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, encodedImage({30, 15}, "JPEG"));

    const net::HttpResult missing = net::httpGet(url("none.jpg"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.isEmpty());

    EXPECT_FALSE(net::httpGet(QUrl("no scheme")).ok());
}

TEST_F(Http, RefusedConnectionIsAnErrorWithoutWaitingForTheTimeout) {
    // With a 600 s time-out, a refusal treated as a time-out would stall the test for ten minutes;
    // status 0 means no HTTP answer came at all.
    const net::HttpResult r = net::httpGet(closedPort(), 600s);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.contains("Tiempo de espera")) << r.error.toStdString();
}

TEST_F(Http, ServerThatNeverAnswersTimesOut) {
    // The connection is completed even though nothing reads from it, so the client sits waiting
    // until its 300 ms time-out.
    QTcpServer silent; // accepts connections and never writes a byte
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const net::HttpResult r =
        net::httpGet(QUrl(QStringLiteral("http://127.0.0.1:%1/x.png").arg(silent.serverPort())), 300ms);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("Tiempo de espera")) << r.error.toStdString();
}

struct FetchCase {
    const char* name;
    QString file; // empty: a closed port
    net::ImageKind kind;
    QSize size; // the picture expected
    // Whether the silhouette was returned in place of the asked picture.
    bool fallback;
};

class Fetch : public Http, public testing::WithParamInterface<FetchCase> {};

TEST_P(Fetch, DecodesAsAskedOrFallsBackToTheSilhouetteAsJpeg) {
    const FetchCase& c = GetParam();
    const QUrl location = c.file.isEmpty() ? closedPort() : url(c.file);
    // The silhouette location is the fallback; error is empty exactly when the asked picture
    // itself came back.
    const net::ImageFetch got = net::fetchImage(location, c.kind, url("silhouette.jpg"), 5s);
    EXPECT_EQ(got.image.size(), c.size);
    EXPECT_EQ(got.fallback, c.fallback);
    EXPECT_EQ(got.error.isEmpty(), !c.fallback);
}

// A JPEG body answering a PNG request counts as a failure, like a 404, an HTML body or a refused
// connection; each of these gives the 7x9 silhouette. The final lambda names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Net, Fetch,
    testing::Values(FetchCase{"PngServed", "logo.png", net::ImageKind::Png, {20, 10}, false},
                    FetchCase{"JpegServed", "photo.jpg", net::ImageKind::Jpeg, {30, 15}, false},
                    FetchCase{"NotFound", "none.png", net::ImageKind::Png, {7, 9}, true},
                    FetchCase{"BodyNotAnImage", "text.png", net::ImageKind::Png, {7, 9}, true},
                    FetchCase{"JpegWhenPngAsked", "photo.jpg", net::ImageKind::Png, {7, 9}, true},
                    FetchCase{"ConnectionRefused", "", net::ImageKind::Jpeg, {7, 9}, true}),
    [](const testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(Http, NoPictureWhenTheFallbackFailsToo) {
    // When the fallback is missing too, the image is null but fallback is still reported as taken.
    const net::ImageFetch got = net::fetchImage(url("none.png"), net::ImageKind::Png, url("none.jpg"), 5s);
    EXPECT_TRUE(got.image.isNull());
    EXPECT_TRUE(got.fallback);
}

TEST_F(Http, TimedOutImageFallsBack) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl dead(QStringLiteral("http://127.0.0.1:%1/logo.png").arg(silent.serverPort()));
    // A time-out falls back like any other failure.
    const net::ImageFetch got = net::fetchImage(dead, net::ImageKind::Png, url("silhouette.jpg"), 300ms);
    EXPECT_EQ(got.image.size(), QSize(7, 9));
}

// Header images are located with a doubled slash after the host (Qt sends the path with one).
TEST_F(Http, DoubledSlashAfterTheHostReachesTheSameFile) {
    // folder_ begins with a slash, so the extra "/" yields two slashes right after the host.
    const QString doubled = testsupport::services().httpUrl + "/" + folder_ + "photo.jpg";
    const net::HttpResult r = net::httpGet(QUrl(doubled));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body, encodedImage({30, 15}, "JPEG"));
}

} // namespace
