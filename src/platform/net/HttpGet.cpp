/*
 * Runs each GET through its own one-connection HttpClient, built and destroyed per call.
 */
#include "platform/net/HttpGet.h"

#include "platform/net/HttpClient.h"

namespace net {

HttpResult httpGet(const QUrl& url, std::chrono::milliseconds timeout) {
    HttpClient client(1);
    return client.getOne(url, timeout);
}

} // namespace net
