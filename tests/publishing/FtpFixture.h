#pragma once

#include "platform/config/Settings.h"
#include "platform/net/FtpUpload.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The private FTP server of scripts/services, with time-outs short enough for tests.
net::FtpAccount servicesAccount(bool passive = false);
config::Settings publishingSettings(bool passive = false);

// A folder of the test's own under the FTP home's httpdocs/imagenes/, removed at the end.
class RemoteFolder {
public:
    explicit RemoteFolder(const QString& prefix);
    ~RemoteFolder();
    RemoteFolder(const RemoteFolder&) = delete;
    RemoteFolder& operator=(const RemoteFolder&) = delete;

    const QString& imagenesWEB() const { return imagenesWEB_; } // "/imagenes/<name>/", as the league has it
    QString ftpPath() const { return "/httpdocs" + imagenesWEB_; }
    QString diskPath(const QString& file) const { return dir_ + '/' + file; }
    QStringList files() const; // names in the folder, sorted
    QByteArray read(const QString& file) const;
    void write(const QString& file, const QByteArray& bytes) const;

private:
    QString dir_;
    QString imagenesWEB_;
};

// Bytes of a file on the local disk, in a folder of the test.
class LocalFiles {
public:
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray randomBytes(qint64 size);
// A real picture of format ("PNG", "JPEG") padded after its end to exactly size bytes.
QByteArray pictureOfSize(const char* format, qint64 size);

// tests/publishing/ftp_peer.py in one of its modes, stopped at the end.
class FtpPeer {
public:
    explicit FtpPeer(const QStringList& arguments);
    ~FtpPeer();
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};
