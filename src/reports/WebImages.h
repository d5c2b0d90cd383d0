#pragma once

#include "platform/net/ImageFetch.h"
#include "platform/report/Definition.h"

#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace config {
struct Settings;
}
namespace net {
class ImageCache;
}

namespace reports {

// A picture a report's bands will fetch: its location and the kind its body decodes as.
struct WebPicture {
    QString location;
    net::ImageKind kind = net::ImageKind::Jpeg;
};
using WebPictures = std::vector<WebPicture>;

// The league's pictures on its web server: where each one is and how it is fetched. Locations are
// plain concatenations of the base URL, the league's image folder (which begins and ends with "/")
// and a code, so the header form of a team logo carries a doubled slash after the host.
//
// Fetches go through a cache that copies of this object share: each location is requested once, its
// answer (a failure too) is kept until clear(), the silhouette likewise, and a picture is decoded once
// and shared by every band that shows it. EveryCall keeps the way without a cache, one or two requests
// per call, for comparisons.
class WebImages {
public:
    enum class Fetching { Cached, EveryCall };

    WebImages(QString webBaseUrl, QString imagenesWEB, QString codigoLiga, std::chrono::milliseconds timeout,
              Fetching fetching = Fetching::Cached);
    WebImages(const config::Settings& settings, QString imagenesWEB, QString codigoLiga,
              Fetching fetching = Fetching::Cached);

    QString leagueLogo() const;                        // PNG
    QString silhouette() const;                        // JPEG, the fallback of every fetch
    QString teamLogoHeader(const QString& team) const; // page headers, the box score's team header
    QString teamLogo(const QString& team) const;       // detail rows, the main window
    QString playerPhoto(const QString& player) const;  // detail rows, the main window

    // The picture at location decoded as kind; on any failure the silhouette decoded as JPEG. A null
    // image when the silhouette cannot be had either: the caller shows no picture and goes on.
    QImage FetchWebImage(const QString& location, net::ImageKind kind) const;
    // The same into a report image, as fetched (decoded when painted); a failed fetch clears the picture
    // a previous band left there. Every band showing one picture holds the same bytes.
    void FetchWebImage(const QString& location, net::ImageKind kind, report::Element& target) const;

    // The same without waiting: done runs on this thread with the picture (or the silhouette, or a
    // null image), at once when the answer is known, otherwise when it comes.
    void FetchWebImageLater(const QString& location, net::ImageKind kind,
                            std::function<void(const QImage&)> done) const;

    // Fetches in parallel, with the silhouette, the pictures not known yet, and waits for them: later
    // FetchWebImage calls for them need no request.
    void prefetch(const WebPictures& pictures) const;
    // Forgets every picture and failure (every copy does).
    void clear() const;
    // Forgets what location gave (a picture uploaded since, an outage over): the next fetch asks again.
    void forget(const QString& location, net::ImageKind kind) const;
    // Forgets location unless its server's answer is known (see net::ImageCache::retry).
    void retry(const QString& location, net::ImageKind kind) const;

    std::chrono::milliseconds timeout() const { return timeout_; }
    Fetching fetching() const { return shared_ ? Fetching::Cached : Fetching::EveryCall; }

private:
    struct Shared;

    QString base_;
    QString folder_;
    QString codigoLiga_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<Shared> shared_; // null: every call fetches
};

} // namespace reports
