/*
 * Gives each test its own folder under the test web server's document root, reachable at a
 * matching URL, and writes files into it. The folder is removed on destruction. Also builds
 * single-colour encoded images and a URL that refuses connections.
 */
#include "support/WebFolder.h"

#include "support/CentralFixture.h"
#include "support/Services.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

WebFolder::WebFolder(const QString& prefix) {
    const auto& env = testsupport::services();
    // The process id keeps test programs running at once apart. For example, prefix "logos" in
    // process 4242 gives "/logos-4242" under both the root and the URL.
    const QString name = QStringLiteral("/%1-%2").arg(prefix).arg(QCoreApplication::applicationPid());
    dir_ = env.webRoot + name;
    url_ = env.httpUrl + name;
    QDir().mkpath(dir_);
}

WebFolder::~WebFolder() {
    QDir(dir_).removeRecursively();
}

void WebFolder::write(const QString& path, const QByteArray& bytes) const {
    const QString file = dir_ + '/' + path;
    // Creates any subfolders in paths such as "a/b.png".
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    // A short write counts as a failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

QByteArray encodedImage(QSize size, const char* format, QImage::Format pixels, QColor colour) {
    QImage image(size, pixels);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString refusedLocation() {
    return QStringLiteral("http://%1/x.png").arg(closedServer());
}
