#include "platform/net/FtpUpload.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <memory>

namespace net {

namespace {

void initCurlOnce() {
    // Thread-safe static: the first upload, on whatever thread, initialises libcurl for the program.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init;
}

struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// A curl string list built from lines; curl keeps only the pointer, so it must outlive the transfer.
class CommandList {
public:
    explicit CommandList(const QList<QByteArray>& lines) {
        for (const QByteArray& line : lines)
            list_ = curl_slist_append(list_, line.constData());
    }
    ~CommandList() { curl_slist_free_all(list_); }
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

bool hasControl(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// A file name of its own, never a path: it also travels inside FTP commands.
bool plainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains('/') && !name.contains('\\') && !hasControl(name);
}

// "/a//b/" -> ["a", "b"]; empty for the root. False when a segment climbs out or is not a plain name.
bool folderSegments(const QString& folder, QStringList* segments) {
    if (!folder.startsWith('/') || hasControl(folder) || folder.contains('\\'))
        return false;
    *segments = folder.split('/', Qt::SkipEmptyParts);
    for (const QString& s : *segments)
        if (!plainName(s))
            return false;
    return true;
}

// ftp://host:port/%2F<folder>/<name>: the leading %2F makes the path absolute instead of relative to the
// login folder; each segment is escaped, so a name can never add a folder or a command.
QByteArray ftpUrl(const FtpAccount& account, const QStringList& segments, const QString& name) {
    const QByteArray host =
        account.host.contains(':') ? '[' + account.host.toLatin1() + ']' : QUrl::toAce(account.host);
    QByteArray url = "ftp://" + host + ':' + QByteArray::number(account.port) + "/%2F";
    for (const QString& s : segments)
        url += QUrl::toPercentEncoding(s) + '/';
    return url + QUrl::toPercentEncoding(name);
}

using Clock = std::chrono::steady_clock;

struct Transfer {
    QFile* file = nullptr;
    qint64 size = 0;
    const FtpProgress* progress = nullptr;
    std::chrono::milliseconds stallTimeout{0};
    bool started = false; // curl asked for the first bytes: the session got as far as storing
    bool stalled = false; // no byte moved, or no confirmation came, for stallTimeout
    curl_off_t lastSent = -1;
    Clock::time_point lastMove;
};

size_t readChunk(char* buffer, size_t size, size_t count, void* data) {
    auto* t = static_cast<Transfer*>(data);
    if (!t->started)
        t->lastMove = Clock::now();
    t->started = true;
    const qint64 n = t->file->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// curl's own low-speed check averages over several seconds and so ends a stalled transfer seconds after
// the setting: the data phase is timed here instead, from the last byte that moved. Before the data phase
// the server's replies are bounded by the response time-out.
int reportProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    auto* t = static_cast<Transfer*>(data);
    if (t->started) {
        const Clock::time_point now = Clock::now();
        if (sent != t->lastSent) {
            t->lastSent = sent;
            t->lastMove = now;
        } else if (now - t->lastMove >= t->stallTimeout) {
            t->stalled = true;
            return 1;
        }
    }
    return (*t->progress && !(*t->progress)(qint64(sent), t->size)) ? 1 : 0;
}

// curl_easy_perform looks at a stalled transfer about once a second; this loop looks ten times a second,
// so that the stall time-out ends it close to the setting.
CURLcode performWatched(CURL* h) {
    struct MultiDeleter {
        void operator()(CURLM* m) const { curl_multi_cleanup(m); }
    };
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi.get(), h);
    CURLcode rc = CURLE_SEND_ERROR;
    for (int running = 1; running;)
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK ||
            (running && curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr) != CURLM_OK))
            break;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == h)
            rc = msg->data.result;
    curl_multi_remove_handle(multi.get(), h);
    return rc;
}

long wholeSeconds(std::chrono::milliseconds ms) {
    return long(qMax<qint64>(1, (ms.count() + 999) / 1000));
}

void setSession(CURL* h, const FtpAccount& account, char* errorBuffer) {
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
#else
    curl_easy_setopt(h, CURLOPT_PROTOCOLS, long(CURLPROTO_FTP));
#endif
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // no proxy from the environment
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_USERNAME, account.user.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, account.password.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     long(account.tls == FtpAccount::Tls::Required ? CURLUSESSL_ALL
                          : account.tls == FtpAccount::Tls::Off    ? CURLUSESSL_NONE
                                                                   : CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_FTPPORT, account.passive ? nullptr : "-");
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPRT, 0L);
    // A dead or silent server ends the session instead of hanging it: the TCP connection, the server's
    // connection back in active mode, every reply and the flow of data are each bounded.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(account.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, long(account.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, wholeSeconds(account.stallTimeout));
}

// FTP commands run in the folder of dirUrl, with no transfer.
CURLcode runCommands(CURL* h, const QByteArray& dirUrl, const QList<QByteArray>& commands) {
    const CommandList list(commands);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(h, CURLOPT_URL, dirUrl.constData());
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, list.get());
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
    return rc;
}

QString curlText(CURLcode rc, const char* errorBuffer) {
    return QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc)).trimmed();
}

FtpResult failed(FtpResult::Failure failure, const QString& message, const QString& detail = {}) {
    FtpResult r;
    r.failure = failure;
    r.message = message;
    r.detail = detail;
    return r;
}

// What went wrong, in the user's terms. started: curl had begun reading the file.
FtpResult classify(CURLcode rc, bool started, const FtpAccount& account, const FtpUploadJob& job,
                   const QString& detail) {
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
        return failed(FtpResult::Connect,
                      QStringLiteral("No se ha podido conectar con el servidor ") + account.host, detail);
    case CURLE_USE_SSL_FAILED:
        return failed(FtpResult::NoTls,
                      QStringLiteral("El servidor %1 no ofrece conexión cifrada (TLS): no se ha enviado la "
                                     "contraseña de publicación (tls=required en [publishing]).")
                          .arg(account.host),
                      detail);
    case CURLE_LOGIN_DENIED:
        return failed(
            FtpResult::Login,
            QStringLiteral("El servidor %1 no ha aceptado el usuario o la contraseña de publicación.")
                .arg(account.host),
            detail);
    case CURLE_REMOTE_ACCESS_DENIED:
        return failed(
            FtpResult::RemoteFolder,
            QStringLiteral("La carpeta %1 no existe en el servidor %2 o no se puede entrar en ella.")
                .arg(job.remoteFolder, account.host),
            detail);
    case CURLE_ABORTED_BY_CALLBACK:
        return failed(FtpResult::Cancelled,
                      QStringLiteral("Se ha interrumpido la subida de %1.").arg(job.remoteName), detail);
    case CURLE_READ_ERROR:
        return failed(FtpResult::LocalFile,
                      QStringLiteral("No se ha podido leer el archivo %1.").arg(job.localPath), detail);
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
        return failed(FtpResult::Transfer,
                      QStringLiteral("El servidor %1 no ha podido abrir la conexión de datos en modo activo; "
                                     "si hay un router o cortafuegos en medio, use passive=true en "
                                     "[publishing].")
                          .arg(account.host),
                      detail);
    case CURLE_OPERATION_TIMEDOUT:
        if (!started) // the server stopped answering before anything was sent
            return failed(FtpResult::Connect,
                          QStringLiteral("No se ha podido conectar con el servidor ") + account.host, detail);
        break;
    default:
        break;
    }
    return failed(
        FtpResult::Transfer,
        QStringLiteral("No se ha podido subir %1 al servidor %2.").arg(job.remoteName, account.host), detail);
}

} // namespace

QString FtpResult::text() const {
    return detail.isEmpty() ? message : message + '\n' + detail;
}

FtpAccount ftpAccount(const QString& server, const QString& user, const QString& password) {
    const db::HostPort hp = db::splitHostPort(server, 21);
    FtpAccount a;
    a.host = hp.host;
    a.port = hp.port;
    a.user = user;
    a.password = password;
    return a;
}

FtpResult ftpUpload(const FtpAccount& account, const FtpUploadJob& job, const FtpProgress& progress) {
    QStringList segments;
    if (!plainName(job.remoteName))
        return failed(FtpResult::BadName,
                      QStringLiteral("Nombre de archivo no válido para el servidor: %1").arg(job.remoteName));
    if (!folderSegments(job.remoteFolder, &segments))
        return failed(FtpResult::BadName,
                      QStringLiteral("Carpeta no válida en el servidor: %1").arg(job.remoteFolder));
    if (account.host.isEmpty() || hasControl(account.host) || account.host.contains('/'))
        return failed(FtpResult::Connect,
                      QStringLiteral("No se ha podido conectar con el servidor ") + account.host,
                      QStringLiteral("No se ha indicado un servidor válido en [publishing] ftp_server."));

    QFile file(job.localPath);
    if (!file.open(QIODevice::ReadOnly))
        return failed(FtpResult::LocalFile,
                      QStringLiteral("No se puede abrir el archivo %1.").arg(job.localPath),
                      file.errorString());

    initCurlOnce();
    CurlHandle handle(curl_easy_init());
    if (!handle)
        return failed(FtpResult::Transfer, QStringLiteral("No se ha podido preparar la subida por FTP."));
    CURL* h = handle.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    setSession(h, account, errorBuffer);

    // A name of this upload's own beside the final one: two administrators uploading at once do not mix.
    const QString temporary = QStringLiteral("%1.part-%2")
                                  .arg(job.remoteName)
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray name = job.remoteName.toUtf8();
    const QByteArray tmp = temporary.toUtf8();
    const QByteArray dirUrl = ftpUrl(account, segments, QString());

    Transfer transfer;
    transfer.file = &file;
    transfer.size = file.size();
    transfer.progress = &progress;
    transfer.stallTimeout = account.stallTimeout;
    const CommandList rename({"RNFR " + tmp, "RNTO " + name});
    const QByteArray fileUrl = ftpUrl(account, segments, temporary);
    curl_easy_setopt(h, CURLOPT_URL, fileUrl.constData());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer.size));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(h, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, rename.get());
    CURLcode rc = performWatched(h);
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
    if (rc == CURLE_OK)
        return {};
    if (transfer.stalled) {
        rc = CURLE_OPERATION_TIMEDOUT;
        std::snprintf(errorBuffer, sizeof errorBuffer, "Operation timed out: no data moved for %lld ms",
                      (long long)account.stallTimeout.count());
    }

    FtpResult result;
    if (rc == CURLE_QUOTE_ERROR) {
        // The file is up under its temporary name; some servers will not rename over an existing file.
        errorBuffer[0] = 0;
        rc = runCommands(h, dirUrl, {"*DELE " + name, "RNFR " + tmp, "RNTO " + name});
        if (rc == CURLE_OK)
            return {};
        result = failed(FtpResult::Transfer,
                        QStringLiteral("El servidor %1 no ha dejado poner %2 en su lugar.")
                            .arg(account.host, job.remoteName),
                        curlText(rc, errorBuffer));
    } else {
        result = classify(rc, transfer.started, account, job, curlText(rc, errorBuffer));
    }
    // Leave nothing half sent behind, unless the server has stopped answering (that would only wait again).
    if (transfer.started && rc != CURLE_OPERATION_TIMEDOUT) {
        errorBuffer[0] = 0;
        runCommands(h, dirUrl, {"*DELE " + tmp});
    }
    return result;
}

FtpResult ftpUploadInBackground(const FtpAccount& account, const FtpUploadJob& job,
                                const FtpProgress& progress) {
    if (!QCoreApplication::instance())
        return ftpUpload(account, job, progress);

    std::atomic_bool stop = false;
    QObject receiver; // lives on this thread: progress posted to it runs here
    FtpResult result;
    qint64 lastKib = -1;
    const FtpProgress post = [&](qint64 sent, qint64 total) {
        // curl calls this many times a second; pass on only what a bar of whole KiB can show
        if (progress && (sent / 1024 != lastKib || sent == total)) {
            lastKib = sent / 1024;
            QMetaObject::invokeMethod(
                &receiver,
                [&, sent, total] {
                    if (!progress(sent, total))
                        stop = true;
                },
                Qt::QueuedConnection);
        }
        return !stop;
    };
    std::unique_ptr<QThread> worker(QThread::create([&] { result = ftpUpload(account, job, post); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    // Progress still queued would arrive after the outcome: deliver it now, before the caller reports.
    QCoreApplication::sendPostedEvents(&receiver);
    return result;
}

} // namespace net

namespace net {

namespace {

// A session on the account for the folder operations; a failed check gives the failure to return.
struct FolderSession {
    CurlHandle handle;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QStringList segments;
    FtpResult refusal;

    FolderSession(const FtpAccount& account, const QString& folder, const QStringList& names) {
        for (const QString& name : names)
            if (!plainName(name)) {
                refusal =
                    failed(FtpResult::BadName,
                           QStringLiteral("Nombre de archivo no válido para el servidor: %1").arg(name));
                return;
            }
        if (!folderSegments(folder, &segments)) {
            refusal = failed(FtpResult::BadName,
                             QStringLiteral("Carpeta no válida en el servidor: %1").arg(folder));
            return;
        }
        if (account.host.isEmpty() || hasControl(account.host) || account.host.contains('/')) {
            refusal =
                failed(FtpResult::Connect,
                       QStringLiteral("No se ha podido conectar con el servidor ") + account.host,
                       QStringLiteral("No se ha indicado un servidor válido en [publishing] ftp_server."));
            return;
        }
        initCurlOnce();
        handle.reset(curl_easy_init());
        if (!handle) {
            refusal = failed(FtpResult::Transfer, QStringLiteral("No se ha podido preparar la sesión FTP."));
            return;
        }
        setSession(handle.get(), account, errorBuffer);
    }
    bool ok() const { return refusal.ok(); }
    CURL* get() const { return handle.get(); }
    QString detail(CURLcode rc) const { return curlText(rc, errorBuffer); }
};

size_t appendChunk(char* data, size_t size, size_t count, void* bytes) {
    static_cast<QByteArray*>(bytes)->append(data, qsizetype(size * count));
    return size * count;
}

// The failure of a folder operation, with the connection and login failures told apart.
FtpResult folderFailure(CURLcode rc, const FtpAccount& account, const QString& folder, const QString& name,
                        const QString& detail) {
    return classify(rc, false, account, {QString(), folder, name}, detail);
}

} // namespace

FtpResult ftpMakeFolders(const FtpAccount& account, const QString& folder) {
    FolderSession s(account, folder, {});
    if (!s.ok())
        return s.refusal;
    // One CWD per segment, so each missing one can be made in turn.
    curl_easy_setopt(s.get(), CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(s.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    const CURLcode rc = runCommands(s.get(), ftpUrl(account, s.segments, QString()), {});
    if (rc == CURLE_OK)
        return {};
    return folderFailure(rc, account, folder, QString(), s.detail(rc));
}

FtpResult ftpDownload(const FtpAccount& account, const QString& folder, const QString& name,
                      QByteArray* bytes, bool* found) {
    bytes->clear();
    *found = false;
    FolderSession s(account, folder, {name});
    if (!s.ok())
        return s.refusal;
    const QByteArray url = ftpUrl(account, s.segments, name);
    curl_easy_setopt(s.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(s.get(), CURLOPT_WRITEFUNCTION, appendChunk);
    curl_easy_setopt(s.get(), CURLOPT_WRITEDATA, bytes);
    const CURLcode rc = curl_easy_perform(s.get());
    if (rc == CURLE_OK) {
        *found = true;
        return {};
    }
    bytes->clear();
    if (rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_REMOTE_ACCESS_DENIED)
        return {};
    return folderFailure(rc, account, folder, name, s.detail(rc));
}

FtpResult ftpRename(const FtpAccount& account, const QString& folder,
                    const QList<std::pair<QString, QString>>& names) {
    QStringList all;
    for (const auto& [from, to] : names)
        all << from << to;
    FolderSession s(account, folder, all);
    if (!s.ok())
        return s.refusal;
    const QByteArray dirUrl = ftpUrl(account, s.segments, QString());
    for (const auto& [from, to] : names) {
        const QByteArray f = from.toUtf8(), t = to.toUtf8();
        CURLcode rc = runCommands(s.get(), dirUrl, {"RNFR " + f, "RNTO " + t});
        if (rc == CURLE_QUOTE_ERROR)
            rc = runCommands(s.get(), dirUrl, {"*DELE " + t, "RNFR " + f, "RNTO " + t});
        if (rc != CURLE_OK)
            return failed(
                FtpResult::Transfer,
                QStringLiteral("El servidor %1 no ha dejado poner %2 en su lugar.").arg(account.host, to),
                s.detail(rc));
    }
    return {};
}

void ftpRemoveQuietly(const FtpAccount& account, const QString& folder, const QStringList& names) {
    FolderSession s(account, folder, names);
    if (!s.ok() || names.isEmpty())
        return;
    QList<QByteArray> commands;
    for (const QString& name : names)
        commands << "*DELE " + name.toUtf8();
    runCommands(s.get(), ftpUrl(account, s.segments, QString()), commands);
}

} // namespace net
