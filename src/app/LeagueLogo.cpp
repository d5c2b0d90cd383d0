#include "app/LeagueLogo.h"

#include "platform/net/ImageCache.h"

LeagueLogo::LeagueLogo() = default;
LeagueLogo::~LeagueLogo() = default;

void LeagueLogo::pedir(const QString& webBaseUrl, const QString& codigoLiga, int timeoutMs, Done done) {
    // A fresh cache per ask: the old one goes with its requests, and their answers are never delivered.
    cache_ = std::make_unique<net::ImageCache>(std::chrono::milliseconds(timeoutMs), 2);
    const QUrl logo(webBaseUrl + QStringLiteral("/imagenes/LOGOS_LIGAS/") + codigoLiga +
                    QStringLiteral(".png"));
    const QUrl silhouette(webBaseUrl + QStringLiteral("/imagenes/FotoSilueta.png"));
    // Asked even after the logo timed out: the button has nothing else to show.
    cache_->setFallback(silhouette);
    esperando_ = true;
    net::ImageCache& cache = *cache_;
    cache.getLater(logo, net::ImageKind::Png, [this, &cache, silhouette, done](const net::ImageAnswer& a) {
        if (a.ok()) {
            esperando_ = false;
            done(a.image, {});
            return;
        }
        cache.getLater(silhouette, net::ImageKind::Png, [this, silhouette, done](const net::ImageAnswer& s) {
            esperando_ = false;
            done(s.image, s.ok() ? QString() : QStringLiteral("%1: %2").arg(silhouette.toString(), s.error));
        });
    });
}

void LeagueLogo::soltar() {
    cache_.reset();
    esperando_ = false;
}
