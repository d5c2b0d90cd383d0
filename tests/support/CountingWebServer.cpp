/*
 * Serves files from a folder over HTTP on a thread of its own, and keeps counts that tests read
 * from theirs. CountingWebServer owns the thread, the counts and the delays. WebWorker lives on
 * that thread: it accepts connections, cuts each request head out of the buffered bytes, and
 * counts it through received(), which also returns the wait. It then writes the answer from the
 * folder once the wait is over. The public methods run on the caller's thread, so every touch of
 * counts_, delay_ and heldBack_ happens under mutex_. The constructor returns only once the worker
 * listens, and the destructor only once it has stopped.
 */
#include "support/CountingWebServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

namespace testsupport {

class WebWorker : public QObject {
public:
    WebWorker(CountingWebServer& owner, QString root) : owner_(owner), root_(std::move(root)) {}

    quint16 listen() {
        if (!server_.listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several pending sockets, so they are drained
            // in a loop.
            while (QTcpSocket* s = server_.nextPendingConnection())
                accept(s);
        });
        return server_.serverPort();
    }

    void stop() {
        server_.close();
        // Accepted sockets are made children of the worker, so findChildren reaches every open
        // connection. abort drops each one without waiting for unwritten data.
        for (QTcpSocket* s : findChildren<QTcpSocket*>())
            s->abort();
    }

private:
    struct Request {
        QString path;
        bool close = false;
    };

    void accept(QTcpSocket* socket) {
        socket->setParent(this);
        {
            QMutexLocker lock(&owner_.mutex_);
            ++owner_.counts_.connections;
        }
        // One request at a time per connection: the next is read once the last one is answered.
        auto busy = std::make_shared<bool>(false);
        auto serveNext = std::make_shared<std::function<void()>>();
        *serveNext = [this, socket, busy, serveNext] {
            // While an answer is pending, new bytes stay unread in the socket; the call made after
            // answering reads them.
            if (*busy)
                return;
            QByteArray& buffer = buffers_[socket];
            buffer += socket->readAll();
            // The head ends at the first blank line, and a partial head waits for more data.
            // Bodies are not read, so any bytes after the blank line are taken as the start of the
            // next request.
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const Request request = parse(buffer.left(end));
            buffer.remove(0, end + 4);
            *busy = true;
            const auto delay = received(request.path);
            // The socket is the timer's context, so a socket already deleted gets no answer. The
            // busy check covers a disconnect that happened before deletion.
            QTimer::singleShot(delay, socket, [this, socket, busy, serveNext, request] {
                if (!*busy)
                    return; // the client went away meanwhile
                answer(*socket, request);
                socket->flush();
                {
                    QMutexLocker lock(&owner_.mutex_);
                    --owner_.counts_.held;
                    ++owner_.counts_.answeredByPath[request.path];
                }
                *busy = false;
                if (request.close)
                    socket->disconnectFromHost();
                else
                    (*serveNext)();
            });
        };
        QObject::connect(socket, &QTcpSocket::readyRead, this, [serveNext] { (*serveNext)(); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket, busy, serveNext] {
            if (*busy) { // a request held back that nobody waits for any more
                QMutexLocker lock(&owner_.mutex_);
                --owner_.counts_.held;
                *busy = false;
            }
            buffers_.remove(socket);
            *serveNext = nullptr; // breaks the cycle of the shared function
            socket->deleteLater();
        });
    }

    static Request parse(const QByteArray& head) {
        Request r;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.path = QString::fromLatin1(first.value(1));
        // For example, "GET /a.png HTTP/1.0" gives the path "/a.png" and closes the connection
        // after answering; HTTP/1.1 keeps it open unless a header matches the next check.
        r.close = first.value(2) == "HTTP/1.0";
        for (const QByteArray& line : lines)
            if (line.trimmed().toLower() == "connection: close")
                r.close = true;
        return r;
    }

    std::chrono::milliseconds received(const QString& path) {
        QMutexLocker lock(&owner_.mutex_);
        CountingWebServer::Counts& c = owner_.counts_;
        ++c.requests;
        ++c.byPath[path];
        // held counts answers received and not yet written, and mostHeld keeps its peak. For
        // example, three connections each waiting 100 ms raise held to 3.
        c.mostHeld = std::max(c.mostHeld, ++c.held);
        // A held-back path, compared exactly as sent with its query included, takes precedence
        // over the general delay.
        return owner_.heldBack_.value(path, owner_.delay_);
    }

    void answer(QTcpSocket& socket, const Request& request) {
        // Repeated slashes name the same file, as on the league's server.
        QString file = QUrl::fromPercentEncoding(request.path.section('?', 0, 0).toLatin1());
        // The query is dropped and the path percent-decoded before this step, so
        // "//imagenes///T1.png?x=1" reads the file "/imagenes/T1.png" under root.
        file.replace(QRegularExpression(QStringLiteral("/+")), QStringLiteral("/"));
        QByteArray body;
        QByteArray status = "200 OK";
        QFile f(root_ + file);
        // A path with a ".." segment gets the same 404 as a missing file.
        if (file.split(QLatin1Char('/')).contains(QStringLiteral("..")) || !f.open(QIODevice::ReadOnly)) {
            status = "404 Not Found";
            body = "<html>no existe</html>";
        } else {
            body = f.readAll();
        }
        // Content-Length lets a kept-alive client find where the body ends.
        QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nContent-Type: application/octet-stream\r\n";
        head += request.close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        socket.write(head + body);
    }

    CountingWebServer& owner_;
    QString root_;
    QTcpServer server_{this};
    QHash<QTcpSocket*, QByteArray> buffers_;
};

CountingWebServer::CountingWebServer(const QString& root) : worker_(new WebWorker(*this, root)) {
    worker_->moveToThread(&thread_);
    // The worker is deleted on its own thread once the thread's event loop has finished.
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    QMetaObject::invokeMethod(
        worker_, [this] { port_ = worker_->listen(); }, Qt::BlockingQueuedConnection);
    if (port_ == 0) {
        // The thread is stopped before the throw, and the finished signal deletes the worker.
        thread_.quit();
        thread_.wait();
        throw std::runtime_error("CountingWebServer: cannot listen on 127.0.0.1");
    }
}

CountingWebServer::~CountingWebServer() {
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void CountingWebServer::setDelay(std::chrono::milliseconds delay) {
    QMutexLocker lock(&mutex_);
    delay_ = delay;
}

void CountingWebServer::holdBack(const QString& path, std::chrono::milliseconds delay) {
    QMutexLocker lock(&mutex_);
    heldBack_.insert(path, delay);
}

int CountingWebServer::requests() const {
    QMutexLocker lock(&mutex_);
    return counts_.requests;
}

int CountingWebServer::requests(const QString& path) const {
    QMutexLocker lock(&mutex_);
    return counts_.byPath.value(path);
}

int CountingWebServer::answered(const QString& path) const {
    QMutexLocker lock(&mutex_);
    return counts_.answeredByPath.value(path);
}

QHash<QString, int> CountingWebServer::requestsByPath() const {
    QMutexLocker lock(&mutex_);
    return counts_.byPath;
}

int CountingWebServer::connections() const {
    QMutexLocker lock(&mutex_);
    return counts_.connections;
}

int CountingWebServer::mostAtOnce() const {
    QMutexLocker lock(&mutex_);
    return counts_.mostHeld;
}

void CountingWebServer::resetCounts() {
    QMutexLocker lock(&mutex_);
    const int held = counts_.held;
    counts_ = Counts();
    // held survives the reset, so answers still pending can decrement it without taking it below
    // zero.
    counts_.held = held;
}

} // namespace testsupport
