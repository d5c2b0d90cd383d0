#include "reports/WebImages.h"

#include "platform/config/Settings.h"

#include <QUrl>

namespace reports {

WebImages::WebImages(QString webBaseUrl, QString imagenesWEB, QString codigoLiga,
                     std::chrono::milliseconds timeout)
    : base_(std::move(webBaseUrl)), folder_(std::move(imagenesWEB)), codigoLiga_(std::move(codigoLiga)),
      timeout_(timeout) {}

WebImages::WebImages(const config::Settings& settings, QString imagenesWEB, QString codigoLiga)
    : WebImages(settings.webBaseUrl, std::move(imagenesWEB), std::move(codigoLiga),
                std::chrono::milliseconds(settings.imageTimeoutMs)) {}

QString WebImages::leagueLogo() const {
    return base_ + QStringLiteral("/imagenes/LOGOS_LIGAS/") + codigoLiga_ + QStringLiteral(".png");
}

QString WebImages::silhouette() const {
    return base_ + QStringLiteral("/imagenes/FotoSilueta.jpg");
}

QString WebImages::teamLogoHeader(const QString& team) const {
    return base_ + QStringLiteral("/") + folder_ + team + QStringLiteral(".jpg");
}

QString WebImages::teamLogo(const QString& team) const {
    return base_ + folder_ + team + QStringLiteral(".jpg");
}

QString WebImages::playerPhoto(const QString& player) const {
    return base_ + folder_ + player + QStringLiteral(".jpg");
}

QImage WebImages::FetchWebImage(const QString& location, net::ImageKind kind) const {
    return net::fetchImage(QUrl(location), kind, QUrl(silhouette()), timeout_).image;
}

void WebImages::FetchWebImage(const QString& location, net::ImageKind kind, report::Element& target) const {
    target.image = FetchWebImage(location, kind);
}

} // namespace reports
