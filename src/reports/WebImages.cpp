/*
 * Builds picture locations on the league's web base and fetches them either directly on each call
 * or through one ImageCache held in Shared, which every copy of a Cached WebImages shares. Failed
 * fetches fall back to the silhouette. For report elements, the bytes are kept once per answering
 * location and kind, so every band showing one logo reuses the same Picture. clear() replaces the
 * cache and empties that map for all copies at once.
 */
#include "reports/WebImages.h"

#include "platform/config/Settings.h"
#include "platform/net/ImageCache.h"

#include <QUrl>
#include <map>
#include <utility>

namespace reports {

struct WebImages::Shared {
    Shared(std::chrono::milliseconds timeout, QUrl silhouette)
        : timeout(timeout), silhouette(std::move(silhouette)) {
        // The constructor calls clear to create the first cache and set its fallback.
        clear();
    }
    void clear() {
        pictures.clear();
        // A new cache replaces the old one, so the silhouette fallback has to be set on it again.
        cache = std::make_unique<net::ImageCache>(timeout);
        cache->setFallback(silhouette);
    }
    std::chrono::milliseconds timeout;
    QUrl silhouette;
    std::unique_ptr<net::ImageCache> cache;
    // The pictures handed to reports, as fetched: the location that answered and kind.
    std::map<std::pair<QString, net::ImageKind>, report::Picture> pictures;
};

WebImages::WebImages(QString webBaseUrl, QString imagenesWEB, QString codigoLiga,
                     std::chrono::milliseconds timeout, Fetching fetching)
    : base_(std::move(webBaseUrl)), folder_(std::move(imagenesWEB)), codigoLiga_(std::move(codigoLiga)),
      timeout_(timeout) {
    // EveryCall leaves shared_ null; every method then fetches directly or does nothing.
    if (fetching == Fetching::Cached)
        shared_ = std::make_shared<Shared>(timeout, QUrl(silhouette()));
}

WebImages::WebImages(const config::Settings& settings, QString imagenesWEB, QString codigoLiga,
                     Fetching fetching)
    : WebImages(settings.webBaseUrl, std::move(imagenesWEB), std::move(codigoLiga),
                std::chrono::milliseconds(settings.imageTimeoutMs), fetching) {}

QString WebImages::leagueLogo() const {
    return base_ + QStringLiteral("/imagenes/LOGOS_LIGAS/") + codigoLiga_ + QStringLiteral(".png");
}

QString WebImages::silhouette() const {
    return base_ + QStringLiteral("/imagenes/FotoSilueta.jpg");
}

QString WebImages::teamLogoHeader(const QString& team) const {
    // Only this form puts "/" between base and folder: base "B", folder "F/" and team "7" give
    // "B/F/7.jpg" here and "BF/7.jpg" in teamLogo.
    return base_ + QStringLiteral("/") + folder_ + team + QStringLiteral(".jpg");
}

QString WebImages::teamLogo(const QString& team) const {
    return base_ + folder_ + team + QStringLiteral(".jpg");
}

QString WebImages::playerPhoto(const QString& player) const {
    return base_ + folder_ + player + QStringLiteral(".jpg");
}

QImage WebImages::FetchWebImage(const QString& location, net::ImageKind kind) const {
    if (!shared_)
        return net::fetchImage(QUrl(location), kind, QUrl(silhouette()), timeout_).image;
    return shared_->cache->fetch(QUrl(location), kind, QUrl(silhouette())).image;
}

void WebImages::FetchWebImage(const QString& location, net::ImageKind kind, report::Element& target) const {
    if (!shared_) {
        target.image = FetchWebImage(location, kind);
        return;
    }
    // The picture that answers for location: its own, or the silhouette that every failure shares.
    net::ImageCache& cache = *shared_->cache;
    QUrl url(location);
    // Any location that did not succeed maps to the silhouette's key, so all failures share one
    // kept picture.
    if (!cache.succeeds(url, kind)) {
        url = QUrl(silhouette());
        kind = net::ImageKind::Jpeg;
    }
    const auto key = std::make_pair(url.toString(), kind);
    auto kept = shared_->pictures.find(key);
    if (kept == shared_->pictures.end()) {
        // The document keeps the fetched bytes and decodes them when painting: the decoded copy need not
        // stay.
        report::Picture picture = report::Picture::fromEncoded(cache.body(url, kind));
        if (picture.isNull())
            picture = cache.get(url, kind).image;
        else
            cache.release(url, kind);
        kept = shared_->pictures.emplace(key, std::move(picture)).first;
    }
    // Later calls for the same key reuse the kept picture.
    target.image = kept->second;
}

void WebImages::FetchWebImageLater(const QString& location, net::ImageKind kind,
                                   std::function<void(const QImage&)> done) const {
    if (!shared_) {
        done(FetchWebImage(location, kind));
        return;
    }
    net::ImageCache& cache = *shared_->cache;
    // On failure the silhouette is asked for as a JPEG, so done runs once either way.
    cache.getLater(QUrl(location), kind, [&cache, fallback = silhouette(), done](const net::ImageAnswer& a) {
        if (a.ok())
            done(a.image);
        else
            cache.getLater(QUrl(fallback), net::ImageKind::Jpeg,
                           [done](const net::ImageAnswer& s) { done(s.image); });
    });
}

void WebImages::prefetch(const WebPictures& pictures) const {
    if (!shared_)
        return;
    // The silhouette always comes first, so a failure during layout finds its fallback already
    // fetched.
    std::vector<net::ImageRequest> wanted{{QUrl(silhouette()), net::ImageKind::Jpeg}};
    wanted.reserve(pictures.size() + 1);
    for (const WebPicture& p : pictures)
        wanted.push_back({QUrl(p.location), p.kind});
    shared_->cache->prefetch(wanted);
}

void WebImages::forget(const QString& location, net::ImageKind kind) const {
    if (!shared_)
        return;
    shared_->cache->forget(QUrl(location), kind);
    // Only the location string is compared, so kept pictures of that location are removed for
    // every kind.
    std::erase_if(shared_->pictures,
                  [&](const auto& f) { return f.first.first == QUrl(location).toString(); });
}

void WebImages::retry(const QString& location, net::ImageKind kind) const {
    if (shared_)
        shared_->cache->retry(QUrl(location), kind);
}

void WebImages::clear() const {
    // Without a shared cache there is nothing to clear.
    if (shared_)
        shared_->clear();
}

} // namespace reports
