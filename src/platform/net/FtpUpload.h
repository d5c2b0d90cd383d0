#pragma once

#include <QString>
#include <chrono>
#include <functional>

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

} // namespace net
