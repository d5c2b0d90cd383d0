/*
 * Builds the shared fixtures for the FTP publishing tests. It provides an account and settings
 * that point at the services' FTP server with 5-second time-outs. A uniquely named folder is
 * created under the FTP home's httpdocs/imagenes and removed on destruction. Other helpers write
 * local temporary files and make random or padded-picture payloads. A python3 peer process reports
 * its port on its first stdout line. Callers pass a RemoteFolder's ftpPath or imagenesWEB to the
 * upload code, while the fixture itself reads and writes the same folder on disk, so tests can
 * check uploaded bytes directly.
 */
#include "FtpFixture.h"

#include "support/Services.h"
#include "support/WebFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <stdexcept>

using namespace std::chrono_literals;

net::FtpAccount servicesAccount(bool passive) {
    const auto& env = testsupport::services();
    net::FtpAccount a;
    a.host = env.ftpHost;
    a.port = env.ftpPort;
    a.user = env.ftpUser;
    a.password = env.ftpPassword;
    a.passive = passive;
    a.connectTimeout = 5s;
    a.stallTimeout = 5s;
    return a;
}

config::Settings publishingSettings(bool passive) {
    const auto& env = testsupport::services();
    config::Settings s;
    s.ftpServer = QStringLiteral("%1:%2").arg(env.ftpHost).arg(env.ftpPort);
    s.ftpUser = env.ftpUser;
    s.ftpPassword = env.ftpPassword;
    s.ftpPassive = passive;
    s.ftpConnectTimeoutMs = 5000;
    s.ftpStallTimeoutMs = 5000;
    s.webBaseUrl = env.httpUrl;
    return s;
}

RemoteFolder::RemoteFolder(const QString& prefix) {
    // The process id plus a per-process counter keeps names apart, both within one run and across
    // test programs running at once. For example, prefix "ftp-cut", pid 4321 and the third folder
    // give "ftp-cut-4321-3".
    static int counter = 0;
    const QString name =
        QStringLiteral("%1-%2-%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++counter);
    // The leading and trailing slashes matter. ftpPath prepends "/httpdocs", giving
    // "/httpdocs/imagenes/<name>/", which is the FTP view of dir_ on disk.
    imagenesWEB_ = "/imagenes/" + name + '/';
    dir_ = testsupport::services().ftpHome + "/httpdocs/imagenes/" + name;
    // mkpath also creates missing parents. A failure throws, so no test runs against a folder that
    // does not exist.
    if (!QDir().mkpath(dir_))
        throw std::runtime_error("cannot create " + dir_.toStdString());
}

RemoteFolder::~RemoteFolder() {
    // Recursive removal also clears whatever an upload left behind in the folder.
    QDir(dir_).removeRecursively();
}

QStringList RemoteFolder::files() const {
    // Hidden files are listed too, so a leftover dot-named file would make a test's exact-list
    // comparison fail.
    return QDir(dir_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray RemoteFolder::read(const QString& file) const {
    // A missing file reads as an empty array rather than throwing.
    return readFile(diskPath(file));
}

void RemoteFolder::write(const QString& file, const QByteArray& bytes) const {
    writeFile(diskPath(file), bytes);
}

QString LocalFiles::write(const QString& name, const QByteArray& bytes) const {
    const QString path = dir_.filePath(name);
    writeFile(path, bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An absent or unreadable file yields an empty array, so byte comparisons fail instead of
    // aborting. Note that this makes an empty file and a missing file look the same.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate replaces earlier contents. A short write throws just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray randomBytes(qint64 size) {
    // Uninitialized skips zero-filling, because every byte is set in the loop. bounded(256) yields
    // 0 to 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QByteArray pictureOfSize(const char* format, qint64 size) {
    // A 16x16 picture is encoded and then padded with zero bytes to the exact size. For example,
    // an encoding of 900 bytes asked as 4000 gets 3100 zero bytes appended. The pad is never
    // negative because of the check below.
    QByteArray bytes = encodedImage(QSize(16, 16), format);
    if (bytes.size() > size)
        throw std::runtime_error("picture larger than the size asked for");
    return bytes + QByteArray(size - bytes.size(), '\0');
}

FtpPeer::FtpPeer(const QStringList& arguments) {
    // The peer's stderr goes straight to the test's stderr, keeping stdout free for the port line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{testsupport::sourcePath(QStringLiteral("tests/publishing/ftp_peer.py"))} +
                       arguments);
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("ftp_peer.py did not start");
    // Waits until a whole line has arrived, since one readyRead may deliver only part of it. Each
    // wait is capped at 10 s.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(10000))
            throw std::runtime_error("ftp_peer.py did not say its port");
    // A first line that is not a number gives port 0.
    port_ = process_.readLine().trimmed().toInt();
}

FtpPeer::~FtpPeer() {
    // Kills the peer and waits up to 5 s, so it does not keep its port past the test.
    process_.kill();
    process_.waitForFinished(5000);
}
