#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <utility>

namespace net {

// An FTP account to publish with. Plain values, so an upload can run on any thread.
struct FtpAccount {
    QString host; // name or address, without the port
    int port = 21;
    QString user;
    QString password;
    bool passive = false; // active mode (the client offers the data port) unless the server is behind NAT
    // TLS on the control and data connections: Try uses it when the server offers it (and sends the
    // password in the clear when it does not); Required sends nothing of the login without it; Off never
    // asks for it.
    enum class Tls { Try, Required, Off };
    Tls tls = Tls::Try;
    std::chrono::milliseconds connectTimeout{15000}; // reaching the server, and a data connection
    std::chrono::milliseconds stallTimeout{30000};   // no reply or no byte moving for this long ends it
};

// "host", "host:port" or "[v6]:port"; port 21 when none is given.
FtpAccount ftpAccount(const QString& server, const QString& user, const QString& password);

// Where a local file goes: an absolute folder of the account ("/httpdocs/imagenes/") and a plain name.
struct FtpUploadJob {
    QString localPath;
    QString remoteFolder;
    QString remoteName;
};

struct FtpResult {
    enum Failure { None, LocalFile, BadName, Connect, NoTls, Login, RemoteFolder, Transfer, Cancelled };
    Failure failure = None;
    QString message; // Spanish, for the user
    QString detail;  // curl's own text, when curl said something
    bool ok() const { return failure == None; }
    // message, and curl's text on a second line
    QString text() const;
};

// Bytes sent so far and the file's size; return false to stop the upload.
using FtpProgress = std::function<bool(qint64 sent, qint64 total)>;

// Stores the file under a temporary name in the remote folder and renames it over the final name (where
// the server refuses to rename over an existing file, that file is deleted first), so a broken transfer
// never leaves a half file under the final name; a failed upload removes its temporary file when the
// server still answers. Binary, TLS as the account says. Blocking, no Qt objects: runs on any
// thread; progress is called on the thread that uploads.
FtpResult ftpUpload(const FtpAccount& account, const FtpUploadJob& job, const FtpProgress& progress = {});

// The same on a worker thread while the calling thread waits in a local event loop (user input held back),
// so its windows keep painting; progress is called on the calling thread, and its returning false stops
// the upload soon after. Without a Qt application it runs the upload on the calling thread.
FtpResult ftpUploadInBackground(const FtpAccount& account, const FtpUploadJob& job,
                                const FtpProgress& progress = {});

// Folders and files of the account beside the uploads, for publishing a set of files: the same session
// settings and time-outs; folders are absolute ("/httpdocs/ligas/"), names plain. Blocking, any thread.

// Creates the folder and whichever of its parents are missing; a folder already there is no failure.
FtpResult ftpMakeFolders(const FtpAccount& account, const QString& folder);

// The bytes of a file. A file or folder that is not there is no failure: *found is false.
FtpResult ftpDownload(const FtpAccount& account, const QString& folder, const QString& name,
                      QByteArray* bytes, bool* found);

// Renames each file (from, to) in the folder, in order, in one session, replacing the file of the new name
// (deleted first where the server will not rename over it). Stops at the first failure.
FtpResult ftpRename(const FtpAccount& account, const QString& folder,
                    const QList<std::pair<QString, QString>>& names);

// Deletes the files that are there, ignoring the others and any failure: for cleaning up after a failure.
void ftpRemoveQuietly(const FtpAccount& account, const QString& folder, const QStringList& names);

} // namespace net
