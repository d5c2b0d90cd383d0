#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

namespace net {

struct HttpResult {
    QByteArray body;
    int status = 0; // HTTP status; 0 when no answer came
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

// A blocking GET: waits in a local event loop (user input excluded) until the answer, an error or the
// time-out, which bounds the whole request, so a dead server cannot hang the caller. An HTTP error
// status is an error. No proxy, no authentication; redirects are followed.
HttpResult httpGet(const QUrl& url, std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace net
