/*
 * Relays TCP between a loopback port and a target server, with all socket work done by a
 * ProxyWorker that lives on the proxy's own thread. The TcpProxy constructor starts that thread
 * and runs listen on it. goSilent and stop also run on it through blocking queued calls, so the
 * caller waits until each has taken effect. Each accepted client gets its own upstream socket, and
 * bytes are pumped from whichever side has data while silent_ is false.
 */
#include "support/TcpProxy.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <stdexcept>

namespace testsupport {

class ProxyWorker : public QObject {
public:
    ProxyWorker(QString host, quint16 port) : host_(std::move(host)), targetPort_(port) {}

    quint16 listen() {
        // Port 0 lets the system pick a free port, and a returned 0 tells the constructor that
        // listening failed.
        if (!server_.listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection())
                relay(client);
        });
        return server_.serverPort();
    }

    void goSilent() { silent_ = true; }

    void stop() {
        silent_ = true;
        server_.close();
        // A QPointer turns null once its socket is destroyed, so the check skips sockets that are
        // already gone.
        for (const QPointer<QTcpSocket>& s : sockets_)
            if (s)
                s->abort();
        sockets_.clear();
    }

private:
    void relay(QTcpSocket* client) {
        client->setParent(this);
        auto* upstream = new QTcpSocket(this);
        // A small read buffer: once silent, what the client sends piles up in the kernel and its writes
        // block, as with a server that stopped reading.
        client->setReadBufferSize(64 * 1024);
        upstream->setReadBufferSize(64 * 1024);
        sockets_ << client << upstream;
        // While silent, the client is accepted and kept but no upstream connection is made, so the
        // client is never answered.
        if (silent_)
            return;
        upstream->connectToHost(host_, targetPort_);
        auto pump = [this](QTcpSocket* from, QTcpSocket* to) {
            // silent_ is checked on every event, so goSilent also stops already open connections.
            // Client bytes that arrive before upstream connects stay buffered until the connected
            // signal below flushes them.
            if (!silent_ && to->state() == QAbstractSocket::ConnectedState)
                to->write(from->readAll());
        };
        QObject::connect(client, &QTcpSocket::readyRead, this, [=] { pump(client, upstream); });
        QObject::connect(upstream, &QTcpSocket::connected, this, [=] { pump(client, upstream); });
        QObject::connect(upstream, &QTcpSocket::readyRead, this, [=] { pump(upstream, client); });
        // A disconnect on either side closes the other side too.
        QObject::connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        QObject::connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    }

    QString host_;
    quint16 targetPort_;
    QTcpServer server_{this};
    QList<QPointer<QTcpSocket>> sockets_;
    std::atomic<bool> silent_{false};
};

TcpProxy::TcpProxy(const QString& targetHost, quint16 targetPort)
    : worker_(new ProxyWorker(targetHost, targetPort)) {
    worker_->moveToThread(&thread_);
    // After quit, the worker is deleted by its own thread's event loop.
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    // The constructor waits here for the port; listen must run on thread_, where the worker lives.
    QMetaObject::invokeMethod(
        worker_, [this] { port_ = worker_->listen(); }, Qt::BlockingQueuedConnection);
    // The thread is stopped and joined before the throw, because a constructor that throws runs no
    // destructor.
    if (port_ == 0) {
        thread_.quit();
        thread_.wait();
        throw std::runtime_error("TcpProxy: cannot listen on 127.0.0.1");
    }
}

TcpProxy::~TcpProxy() {
    // Sockets are aborted on their own thread before its event loop is quit.
    stop();
    thread_.quit();
    thread_.wait();
}

void TcpProxy::goSilent() {
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->goSilent(); }, Qt::BlockingQueuedConnection);
}

void TcpProxy::stop() {
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
}

} // namespace testsupport
