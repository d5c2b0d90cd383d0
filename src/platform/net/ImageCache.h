#pragma once

#include "platform/net/HttpClient.h"
#include "platform/net/ImageFetch.h"

#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace net {

// What one location gave when decoded as one kind: the picture, or why there is none.
struct ImageAnswer {
    QImage image; // null on failure
    QString error;
    bool ok() const { return !image.isNull(); }
};

struct ImageRequest {
    QUrl url;
    ImageKind kind = ImageKind::Jpeg;
};

// The pictures of one run (a report, a window's page): each location is asked for once and its answer,
// a failure too, is kept for the cache's life; pictures are decoded once and shared (QImage is
// implicitly shared). Requests go out in parallel over a few kept-alive connections. Lives on one
// thread; it must outlive any wait in it, and no callback of it may destroy it.
class ImageCache {
public:
    explicit ImageCache(std::chrono::milliseconds timeout, int connections = 6);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Fetches in parallel the wanted pictures that are not known yet and waits (local event loop, user
    // input held back) until each has its answer.
    void prefetch(const std::vector<ImageRequest>& wanted);

    // The known answer; otherwise fetched now, waiting, and kept.
    const ImageAnswer& get(const QUrl& url, ImageKind kind);

    // fetchImage's rule from the cache: the picture at url, or on any failure the fallback's decoded
    // as JPEG.
    ImageFetch fetch(const QUrl& url, ImageKind kind, const QUrl& fallbackUrl);

    // Without waiting: done runs with the answer at once when it is known, otherwise when it comes
    // (askers of the same location share one request). Not called when the cache goes first.
    void getLater(const QUrl& url, ImageKind kind, std::function<void(const ImageAnswer&)> done);

    bool contains(const QUrl& url, ImageKind kind) const { return known_.count(key(url, kind)) > 0; }
    std::chrono::milliseconds timeout() const { return timeout_; }

private:
    using Key = std::pair<QString, ImageKind>;
    using Waiter = std::function<void(const ImageAnswer&)>;
    static Key key(const QUrl& url, ImageKind kind) { return {url.toString(), kind}; }
    void ask(const QUrl& url, ImageKind kind);
    void answer(const Key& key, ImageAnswer answer);
    void waitFor(const std::vector<ImageRequest>& wanted);

    std::chrono::milliseconds timeout_;
    std::map<Key, ImageAnswer> known_;           // node-based: references stay valid as it grows
    std::map<Key, std::vector<Waiter>> pending_; // on the wire, with whoever waits for them
    HttpClient client_;                          // last: goes first, dropping what is still running
};

} // namespace net
