#include "app/LeagueLogo.h"

#include "platform/net/ImageFetch.h"

#include <stdexcept>

QImage fetchLeagueLogo(const QString& webBaseUrl, const QString& codigoLiga, int timeoutMs) {
    const std::chrono::milliseconds timeout(timeoutMs);
    const QUrl logo(webBaseUrl + QStringLiteral("/imagenes/LOGOS_LIGAS/") + codigoLiga +
                    QStringLiteral(".png"));
    QImage image = net::fetchImageOnly(logo, net::ImageKind::Png, timeout);
    if (!image.isNull())
        return image;
    QString error;
    const QUrl silhouette(webBaseUrl + QStringLiteral("/imagenes/FotoSilueta.png"));
    image = net::fetchImageOnly(silhouette, net::ImageKind::Png, timeout, &error);
    if (image.isNull())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(silhouette.toString(), error).toStdString());
    return image;
}
