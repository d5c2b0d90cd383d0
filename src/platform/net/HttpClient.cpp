/*
 * Queues GETs and runs at most connections_ of them at once through one QNetworkAccessManager.
 * Each started request gets Qt's transfer time-out, which restarts with every byte, plus a
 * single-shot deadline timer that aborts the reply when it fires. When a reply finishes, the
 * client builds the result, frees the slot, records a timed-out server and fails the requests
 * still queued for it, starts the next requests and only then calls done. Every callback is
 * connected with context_ as receiver, so destroying context_ silences them all; getAll and getOne
 * wrap get in a local event loop.
 */
#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>

namespace net {

namespace {

// One text for deadlines, aborts and servers given up on, so each of these failures reads the same
// to the user.
QString timeOutText(const QUrl& url) {
    return QStringLiteral("Tiempo de espera agotado: %1").arg(url.toString());
}

// The status is read even on failure, so a 404 keeps 404 alongside Qt's error text.
// OperationCanceledError comes from the deadline's abort, so it is reported as a time-out. The
// body is kept only when there was no error.
HttpResult resultOf(QNetworkReply& reply, const QUrl& url, bool timedOut) {
    HttpResult result;
    result.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut || reply.error() == QNetworkReply::OperationCanceledError ||
        reply.error() == QNetworkReply::TimeoutError)
        result.error = timeOutText(url);
    else if (reply.error() != QNetworkReply::NoError)
        result.error = reply.errorString();
    else
        result.body = reply.readAll();
    return result;
}

} // namespace

// Clamped to at least 1: with 0, startWaiting would never start anything and every get would wait
// forever.
HttpClient::HttpClient(int connections)
    : connections_(std::max(1, connections)), manager_(std::make_unique<QNetworkAccessManager>()),
      context_(std::make_unique<QObject>()) {
    manager_->setProxy(QNetworkProxy::NoProxy);
}

// context_ goes first, so replies aborted by the manager's deletion find no receiver and no
// finished handler runs into a half-destroyed client.
HttpClient::~HttpClient() {
    context_.reset();
    manager_.reset(); // deletes the replies still running
}

QString HttpClient::serverOf(const QUrl& url) {
    return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == QStringLiteral("https") ? 443 : 80));
}

bool HttpClient::givenUp(const QUrl& url) const {
    return deadServers_.contains(serverOf(url));
}

// Failures found here are still delivered through a zero-delay timer, so done never runs inside
// get and callers may rely on that.
void HttpClient::get(const QUrl& url, std::chrono::milliseconds timeout, Done done, bool evenIfGivenUp) {
    HttpResult failed;
    if (!url.isValid() || url.scheme().isEmpty())
        failed.error = QStringLiteral("Dirección no válida: %1").arg(url.toString());
    else if (givenUp(url) && !evenIfGivenUp)
        failed.error = timeOutText(url);
    if (!failed.ok()) {
        QTimer::singleShot(0, context_.get(), [failed, done = std::move(done)] { done(failed); });
        return;
    }
    waiting_.push_back({url, timeout, std::move(done), evenIfGivenUp});
    startWaiting();
}

void HttpClient::startWaiting() {
    // Fills free slots in queue order. With 6 connections and 10 requests, 6 start now and each
    // one that finishes starts one of the other 4.
    while (running_ < connections_ && !waiting_.empty()) {
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        start(std::move(job));
    }
}

void HttpClient::start(Job job) {
    ++running_;
    QNetworkRequest request(job.url);
    request.setTransferTimeout(int(job.timeout.count()));
    QNetworkReply* reply = manager_->get(request);

    // The transfer time-out restarts with every byte; this one bounds the request as a whole.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // Shared by both lambdas. Only the deadline sets it, so the give-up test below can tell this
    // client's deadline from other aborts.
    auto timedOut = std::make_shared<bool>(false);
    QObject::connect(deadline, &QTimer::timeout, context_.get(), [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, context_.get(),
                     [this, reply, deadline, timedOut, job = std::move(job)] {
                         // The reply can finish just before the deadline fires, so the deadline is
                         // stopped here.
                         deadline->stop();
                         const HttpResult result = resultOf(*reply, job.url, *timedOut);
                         // The deletion is deferred, so reply->error() below still reads a live
                         // object.
                         reply->deleteLater();
                         --running_;
                         // Runs before startWaiting, so queued requests to a dead server are
                         // failed instead of taking the slot just freed.
                         if (giveUp_ && (*timedOut || reply->error() == QNetworkReply::TimeoutError))
                             giveUp(job.url, result);
                         // The next ones go out first: done may wait in a loop of its own.
                         startWaiting();
                         job.done(result);
                     });
    // Started here and not in get, so the time-out counts from when the request goes on the wire.
    deadline->start(job.timeout);
}

// Records the server once. Each queued job for it fails through a zero-delay timer, in queue
// order, with a copy of the timed-out result carrying its own url. Jobs marked evenIfGivenUp stay
// queued.
void HttpClient::giveUp(const QUrl& url, const HttpResult& timedOut) {
    const QString server = serverOf(url);
    if (!deadServers_.contains(server))
        deadServers_ << server;
    // What still waits for that server fails now, in the order it was asked.
    std::deque<Job> kept;
    for (Job& job : waiting_) {
        if (serverOf(job.url) != server || job.evenIfGivenUp) {
            kept.push_back(std::move(job));
            continue;
        }
        HttpResult failed = timedOut;
        failed.error = timeOutText(job.url);
        QTimer::singleShot(0, context_.get(), [failed, done = std::move(job.done)] { done(failed); });
    }
    waiting_ = std::move(kept);
}

// Each callback writes its own index and counts down. The loop ends only when all have answered,
// so the captured locals outlive every callback. With no urls it returns an empty vector without
// entering the loop.
std::vector<HttpResult> HttpClient::getAll(const std::vector<QUrl>& urls, std::chrono::milliseconds timeout) {
    std::vector<HttpResult> results(urls.size());
    size_t left = urls.size();
    QEventLoop loop;
    for (size_t i = 0; i < urls.size(); ++i)
        get(urls[i], timeout, [&results, &left, &loop, i](const HttpResult& r) {
            results[i] = r;
            if (--left == 0)
                loop.quit();
        });
    if (left > 0)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return results;
}

HttpResult HttpClient::getOne(const QUrl& url, std::chrono::milliseconds timeout) {
    return getAll({url}, timeout).front();
}

} // namespace net
