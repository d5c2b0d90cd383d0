#pragma once

#include <QString>
#include <QThread>
#include <memory>

namespace testsupport {

class ProxyWorker;

// A TCP relay on 127.0.0.1 in front of a real server, run on a thread of its own so a test can block
// on a connection through it. It forwards both ways until told to play a failing server.
class TcpProxy {
public:
    TcpProxy(const QString& targetHost, quint16 targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    quint16 port() const { return port_; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

    // A server that stops answering: connections stay open, nothing is forwarded or read any more, and
    // new connections are accepted but never answered.
    void goSilent();
    // A server process that died: every connection is cut and the port refuses new ones.
    void stop();

private:
    QThread thread_;
    ProxyWorker* worker_ = nullptr; // lives on thread_
    quint16 port_ = 0;
};

} // namespace testsupport
