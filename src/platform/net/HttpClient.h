#pragma once

#include "platform/net/HttpGet.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace net {

// GETs over a few kept-alive connections: requests beyond the bound wait in a queue, so a report asking
// for hundreds of pictures keeps a handful of connections busy instead of opening hundreds. Each request
// is bounded by its time-out from the moment it goes on the wire, not from when it was queued. Lives on
// one thread; answers are delivered there. No proxy, no authentication; redirects are followed.
//
// With setGiveUp, a server that lets a request run out its time-out is given up on for the client's life:
// the requests to it still queued, and any asked for later, fail at once, so a server that stopped
// answering costs one time-out, not one per request (the pictures of a report run).
class HttpClient {
public:
    using Done = std::function<void(const HttpResult&)>;

    // Six: what browsers open to one server, and the most Qt opens to one host anyway.
    explicit HttpClient(int connections = 6);
    // Requests still running are aborted; their callbacks are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET. done runs later on this thread, never inside this call, with the body, an HTTP error
    // status as an error, or the time-out. evenIfGivenUp: asked even of a server given up on.
    void get(const QUrl& url, std::chrono::milliseconds timeout, Done done, bool evenIfGivenUp = false);

    // Blocking: every url, in parallel up to the bound, in a local event loop (user input held back)
    // until the last answer. Results in the order of urls.
    std::vector<HttpResult> getAll(const std::vector<QUrl>& urls, std::chrono::milliseconds timeout);
    HttpResult getOne(const QUrl& url, std::chrono::milliseconds timeout);

    int connections() const { return connections_; }
    void setGiveUp(bool giveUp) { giveUp_ = giveUp; }
    // Whether a request to url's server timed out (and later ones fail at once).
    bool givenUp(const QUrl& url) const;
    // Lets url's server be asked again.
    void forgive(const QUrl& url) { deadServers_.removeAll(serverOf(url)); }

private:
    struct Job {
        QUrl url;
        std::chrono::milliseconds timeout;
        Done done;
        bool evenIfGivenUp = false;
    };
    void startWaiting();
    void start(Job job);
    void giveUp(const QUrl& url, const HttpResult& timedOut);
    static QString serverOf(const QUrl& url);

    int connections_;
    int running_ = 0;
    std::deque<Job> waiting_;
    bool giveUp_ = false;
    QStringList deadServers_; // scheme://host:port of the servers given up on
    std::unique_ptr<QNetworkAccessManager> manager_;
    // The receiver of every connection to replies and timers: deleting it first means nothing fires
    // while the client goes away.
    std::unique_ptr<QObject> context_;
};

} // namespace net
