// Uploads with net::ftpUpload against the private FTP server and against misbehaving peers.
#include "FtpFixture.h"
#include "support/CentralFixture.h"
#include "support/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using net::FtpResult;

namespace {

// Records every sent count, the last total, and whether any call ran on a thread other than the
// application's main thread.
struct ProgressLog {
    QList<qint64> sent;
    qint64 total = -1;
    bool offThread = false;
    net::FtpProgress callback() {
        // The lambda captures this, so the ProgressLog must outlive the upload. Returning true
        // lets the transfer go on.
        return [this](qint64 s, qint64 t) {
            sent << s;
            total = t;
            // Uses |= so that a single off-thread call stays recorded.
            offThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            return true;
        };
    }
};

} // namespace

// The parameter is the passive flag, used for both the account and the instance names.
class FtpUploadModes : public ::testing::TestWithParam<bool> {};

TEST_P(FtpUploadModes, StoresUnderTheFinalNameAndReplacesTheOldFile) {
    const bool passive = GetParam();
    RemoteFolder folder("ftp-modes");
    // An existing file under the target name checks that the upload replaces it.
    folder.write("07.jpg", "old logo");
    LocalFiles local;
    // Random content means a truncated or mixed-up file cannot compare equal.
    const QByteArray bytes = randomBytes(300 * 1024);
    const QString path = local.write("logo.jpg", bytes);

    ProgressLog progress;
    const FtpResult r =
        net::ftpUpload(servicesAccount(passive), {path, folder.ftpPath(), "07.jpg"}, progress.callback());
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(folder.read("07.jpg"), bytes);
    // An exact one-name list proves nothing else was left in the folder.
    EXPECT_EQ(folder.files(), QStringList{"07.jpg"}); // the temporary name is gone
    ASSERT_FALSE(progress.sent.isEmpty());
    EXPECT_EQ(progress.sent.last(), bytes.size());
    EXPECT_EQ(progress.total, bytes.size());
    // The sent counts must never go down.
    EXPECT_TRUE(std::is_sorted(progress.sent.begin(), progress.sent.end()));
}

TEST_P(FtpUploadModes, InBackgroundReportsProgressOnTheCallingThread) {
    RemoteFolder folder("ftp-background");
    LocalFiles local;
    const QByteArray bytes = randomBytes(2 * 1024 * 1024);
    ProgressLog progress;
    // Both checks below rely on the callback running on this thread and on the final step being
    // delivered before the call returns.
    const FtpResult r = net::ftpUploadInBackground(
        servicesAccount(GetParam()), {local.write("big.bin", bytes), folder.ftpPath(), "big.bin"},
        progress.callback());
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(folder.read("big.bin"), bytes);
    EXPECT_FALSE(progress.offThread);
    ASSERT_FALSE(progress.sent.isEmpty());
    EXPECT_EQ(progress.sent.last(), bytes.size()); // the last step arrives before the call returns
}

INSTANTIATE_TEST_SUITE_P(ActiveAndPassive, FtpUploadModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "passive" : "active"; });

TEST(FtpUpload, RenameRefusedOverAnExistingFileDeletesItFirst) {
    RemoteFolder folder("ftp-no-overwrite");
    const auto& env = testsupport::services();
    // The peer in no-overwrite mode is given the services credentials and FTP home. It therefore
    // serves the same disk tree, and folder sees whatever the peer writes. Only the port is
    // switched to it.
    const FtpPeer server({"no-overwrite", env.ftpUser, env.ftpPassword, env.ftpHome});
    net::FtpAccount account = servicesAccount();
    account.port = server.port();
    folder.write("07.jpg", "old logo");
    LocalFiles local;
    const QByteArray bytes = randomBytes(20000);

    const FtpResult r = net::ftpUpload(account, {local.write("a.jpg", bytes), folder.ftpPath(), "07.jpg"});
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(folder.read("07.jpg"), bytes);
    EXPECT_EQ(folder.files(), QStringList{"07.jpg"});
}

TEST(FtpUpload, ATransferCutMidwayLeavesTheOldFile) {
    RemoteFolder folder("ftp-cut");
    folder.write("01.png", "old logo");
    LocalFiles local;
    const QByteArray bytes = randomBytes(8 * 1024 * 1024);
    // Stays -1 unless the callback cancels.
    qint64 cutAt = -1;
    const FtpResult r =
        net::ftpUpload(servicesAccount(), {local.write("new.png", bytes), folder.ftpPath(), "01.png"},
                       [&](qint64 sent, qint64) {
                           // The first report (0 bytes) is let through, so the cancel comes after
                           // some data moved. The next report records the count and returns false
                           // to cancel.
                           if (sent == 0)
                               return true;
                           cutAt = sent;
                           return false;
                       });
    // Cancellation must report Cancelled, with the cut strictly between 0 and the file size.
    EXPECT_EQ(r.failure, FtpResult::Cancelled) << r.text().toStdString();
    EXPECT_GT(cutAt, 0);
    EXPECT_LT(cutAt, bytes.size());
    EXPECT_EQ(folder.read("01.png"), "old logo");
    EXPECT_EQ(folder.files(), QStringList{"01.png"}); // the half file under the temporary name is removed
}

TEST(FtpUpload, FailuresAreToldApart) {
    RemoteFolder folder("ftp-failures");
    LocalFiles local;
    const QString file = local.write("x.jpg", "bytes");
    // Only the port after the first colon of this "host:port" string is used below.
    const QString closed = closedServer();
    struct Case {
        const char* name;
        std::function<void(net::FtpAccount&, net::FtpUploadJob&)> change;
        FtpResult::Failure failure;
        const char* message; // the start of the user's message
    };
    // Each case changes one thing from a working account and job, and expects its own Failure and
    // message prefix.
    const std::vector<Case> cases{
        {"wrong password", [](auto& a, auto&) { a.password += "x"; }, FtpResult::Login,
         "El servidor 127.0.0.1 no ha aceptado el usuario o la contraseña"},
        {"closed port", [&](auto& a, auto&) { a.port = closed.section(':', 1).toInt(); }, FtpResult::Connect,
         "No se ha podido conectar con el servidor 127.0.0.1"},
        {"missing remote folder", [](auto&, auto& j) { j.remoteFolder = "/httpdocs/imagenes/no-existe/"; },
         FtpResult::RemoteFolder,
         "La carpeta /httpdocs/imagenes/no-existe/ no existe en el servidor 127.0.0.1"},
        {"missing local file", [](auto&, auto& j) { j.localPath += ".nada"; }, FtpResult::LocalFile,
         "No se puede abrir el archivo"},
        {"name with a folder", [](auto&, auto& j) { j.remoteName = "../07.jpg"; }, FtpResult::BadName,
         "Nombre de archivo no válido"},
        {"name with a command", [](auto&, auto& j) { j.remoteName = "07.jpg\r\nDELE 01.png"; },
         FtpResult::BadName, "Nombre de archivo no válido"},
        {"folder climbing out", [](auto&, auto& j) { j.remoteFolder = "/httpdocs/../../etc/"; },
         FtpResult::BadName, "Carpeta no válida"},
        {"relative folder", [](auto&, auto& j) { j.remoteFolder = "httpdocs/"; }, FtpResult::BadName,
         "Carpeta no válida"},
    };
    // A fresh account and job for each case keeps the changes from piling up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::FtpAccount account = servicesAccount();
        net::FtpUploadJob job{file, folder.ftpPath(), "07.jpg"};
        c.change(account, job);
        const FtpResult r = net::ftpUpload(account, job);
        EXPECT_EQ(r.failure, c.failure) << r.text().toStdString();
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        // No case may leave any file behind.
        EXPECT_TRUE(folder.files().isEmpty());
    }
    // The connection message is the whole first line; curl's own text follows it.
    net::FtpAccount account = servicesAccount();
    // Repeats the closed-port case to check that the message is exact and that the detail is
    // non-empty.
    account.port = closed.section(':', 1).toInt();
    const FtpResult r = net::ftpUpload(account, {file, folder.ftpPath(), "07.jpg"});
    EXPECT_EQ(r.message, "No se ha podido conectar con el servidor 127.0.0.1");
    EXPECT_FALSE(r.detail.isEmpty());
    // text() must start with the message line, with the detail on the following lines.
    EXPECT_EQ(r.text().section('\n', 0, 0), r.message);
}

// With TLS required no part of the login goes to a server without TLS, and the user is told why; tried,
// the login goes in the clear as before; off, TLS is not even asked for.
TEST(FtpUpload, RequiredTlsSendsNoPasswordInTheClear) {
    // Holds one log per case of the commands the peer received.
    QTemporaryDir dir;
    LocalFiles local;
    const QString file = local.write("x.jpg", "bytes");
    const struct {
        net::FtpAccount::Tls tls;
        FtpResult::Failure failure;
        const char* sent; // the commands the server received, sorted
    } cases[] = {
        {net::FtpAccount::Tls::Required, FtpResult::NoTls, "AUTH SSL|AUTH TLS"},
        {net::FtpAccount::Tls::Try, FtpResult::Login, "AUTH SSL|AUTH TLS|PASS secreta|USER kelmaro"},
        {net::FtpAccount::Tls::Off, FtpResult::Login, "PASS secreta|USER kelmaro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tls));
        // The log is named after the enum value, so the cases never share a file.
        const QString log = dir.filePath(QString::number(int(c.tls)) + ".log");
        FtpPeer peer({"no-tls", log});
        net::FtpAccount account = servicesAccount();
        account.port = peer.port();
        account.user = "kelmaro";
        account.password = "secreta";
        account.tls = c.tls;
        const FtpResult r = net::ftpUpload(account, {file, "/httpdocs/imagenes/", "07.jpg"});
        EXPECT_EQ(r.failure, c.failure) << r.text().toStdString();
        // QUIT is dropped so the comparison does not depend on it. Sorting makes the check
        // independent of command order.
        QStringList sent = QString::fromLatin1(readFile(log)).split('\n', Qt::SkipEmptyParts);
        sent.removeAll("QUIT");
        sent.sort();
        EXPECT_EQ(sent.join('|'), c.sent);
        // Only the Required case has a fixed message; the other two end in an ordinary Login
        // failure.
        if (c.tls == net::FtpAccount::Tls::Required) {
            EXPECT_EQ(r.message,
                      "El servidor 127.0.0.1 no ofrece conexión cifrada (TLS): no se ha enviado la "
                      "contraseña de publicación (tls=required en [publishing]).");
        }
    }
}

// A server that never answers, one that stops reading the data and one that never confirms it end the
// upload by the time-outs instead of hanging it: within the stall time-out plus a second of the last byte
// that moved (of the start, when none did), and for a stalled transfer not before the setting either.
TEST(FtpUpload, DeadServersEndByTheTimeOuts) {
    LocalFiles local;
    // The 32 MiB file is large enough that the stall peer's refusal to read holds the transfer up
    // mid-way.
    const QString small = local.write("small.jpg", randomBytes(1000));
    const QString large = local.write("large.bin", randomBytes(32 * 1024 * 1024));
    struct Case {
        const char* mode;
        QString file;
        FtpResult::Failure failure;
        bool transferred; // the time-out that ends it is the stall's, counted from the last byte
    };
    // Silent fails in the Connect phase; the other two cases fail in Transfer after bytes moved.
    for (const Case& c :
         {Case{"silent", small, FtpResult::Connect, false}, Case{"stall", large, FtpResult::Transfer, true},
          Case{"no-reply", small, FtpResult::Transfer, true}}) {
        SCOPED_TRACE(c.mode);
        const FtpPeer peer({c.mode});
        net::FtpAccount account = servicesAccount(true);
        account.port = peer.port();
        // Short time-outs keep the case quick: 1 s to connect and 2 s of stall.
        account.connectTimeout = 1s;
        account.stallTimeout = 2s;
        // The timer starts before the call and restarts whenever a new sent count is reported. Its
        // reading is therefore time since the last byte moved, or since the start if none did.
        QElapsedTimer sinceLastByte;
        sinceLastByte.start();
        qint64 lastSent = -1;
        const FtpResult r =
            net::ftpUpload(account, {c.file, "/httpdocs/", "x.bin"}, [&](qint64 sent, qint64) {
                if (sent != lastSent) {
                    lastSent = sent;
                    sinceLastByte.restart();
                }
                return true;
            });
        const qint64 ms = sinceLastByte.elapsed();
        printf("[ measured ] %s peer ended the upload %lld ms after the last byte moved\n", c.mode,
               (long long)ms);
        EXPECT_EQ(r.failure, c.failure) << r.text().toStdString();
        // The detail must name a time-out, in any of three wordings.
        EXPECT_TRUE(r.detail.contains("timed out") || r.detail.contains("timeout") ||
                    r.detail.contains("too slow"))
            << r.detail.toStdString();
        // 3000 ms is the 2000 ms stall time-out plus a one-second margin.
        EXPECT_LE(ms, 3000) << "ended " << ms << " ms after the last byte moved, stall time-out 2000 ms";
        if (c.transferred) {
            EXPECT_GT(lastSent, 0);
            // 1900 allows 100 ms of slack below the 2000 ms setting.
            EXPECT_GE(ms, 1900) << "ended before the stall time-out";
        }
    }
}
