#include "platform/net/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace net {

HttpResult httpGet(const QUrl& url, std::chrono::milliseconds timeout) {
    HttpResult result;
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.error = QStringLiteral("Dirección no válida: %1").arg(url.toString());
        return result;
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(int(timeout.count()));
    QNetworkReply* reply = manager.get(request);

    // The transfer time-out restarts with every byte; this one bounds the request as a whole.
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut || reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError)
        result.error = QStringLiteral("Tiempo de espera agotado: %1").arg(url.toString());
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else
        result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

} // namespace net
