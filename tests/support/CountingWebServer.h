#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QThread>
#include <chrono>

namespace testsupport {

class WebWorker;

// A small HTTP/1.1 web server on 127.0.0.1 for the tests and benchmarks of picture fetching: it serves
// the files under a folder (GET only, connections kept alive), can hold every answer back for a set
// time, as a distant server would, and counts what it sees: requests by path, connections, and the most
// requests it held at one time. Runs on a thread of its own, so a caller may block while it answers.
class CountingWebServer {
public:
    explicit CountingWebServer(const QString& root);
    ~CountingWebServer();
    CountingWebServer(const CountingWebServer&) = delete;
    CountingWebServer& operator=(const CountingWebServer&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

    // Every answer waits this long; a path given to holdBack waits its own time instead.
    void setDelay(std::chrono::milliseconds delay);
    void holdBack(const QString& path, std::chrono::milliseconds delay);

    int requests() const;                    // all of them
    int requests(const QString& path) const; // as sent, e.g. "/imagenes/FotoSilueta.jpg"
    int answered(const QString& path) const; // answers written back for path, held ones once let go
    QHash<QString, int> requestsByPath() const;
    int connections() const; // TCP connections accepted
    int mostAtOnce() const;  // requests received and not yet answered, at most
    void resetCounts();

private:
    friend class WebWorker;
    struct Counts {
        QHash<QString, int> byPath;
        QHash<QString, int> answeredByPath;
        int requests = 0;
        int connections = 0;
        int held = 0;
        int mostHeld = 0;
    };
    QThread thread_;
    WebWorker* worker_ = nullptr; // lives on thread_
    quint16 port_ = 0;
    mutable QMutex mutex_; // guards what follows, shared with the worker
    Counts counts_;
    std::chrono::milliseconds delay_{0};
    QHash<QString, std::chrono::milliseconds> heldBack_;
};

} // namespace testsupport
