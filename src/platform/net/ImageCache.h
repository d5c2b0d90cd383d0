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
    QImage image;            // null on failure
    QString error;           // empty on success
    bool unanswered = false; // no answer came at all (time-out, refused): an outage, worth another try
    bool ok() const { return error.isEmpty(); }
};

struct ImageRequest {
    QUrl url;
    ImageKind kind = ImageKind::Jpeg;
};

// The pictures of one run (a report, a window's page): each location is asked for once and its answer,
// a failure too, is kept for the cache's life; a picture is decoded once and shared (QImage is
// implicitly shared) while the decoded pictures stay within a budget; beyond it, and once released, a
// picture keeps its body only and is decoded again when asked for. Requests go out in parallel over a
// few kept-alive connections; a server that lets one time out is given up on (see HttpClient::setGiveUp)
// until forget or retry. Lives on one thread; it must outlive any wait in it, and no callback of it
// may destroy it.
class ImageCache {
public:
    // 16 MB: the logos of any report stay decoded; a report of a thousand photos does not hold them
    // all at full size before it has laid out a page.
    static constexpr qint64 DecodedBudget = 16 << 20;

    explicit ImageCache(std::chrono::milliseconds timeout, int connections = 6,
                        qint64 decodedBudget = DecodedBudget);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Fetches in parallel the wanted pictures that are not known yet and waits (local event loop, user
    // input held back) until each has its answer.
    void prefetch(const std::vector<ImageRequest>& wanted);

    // The known answer; otherwise fetched now, waiting, and kept.
    const ImageAnswer& get(const QUrl& url, ImageKind kind);
    // Whether get would give a picture, without decoding one.
    bool succeeds(const QUrl& url, ImageKind kind);
    // The file get would decode (empty on failure), without decoding it.
    QByteArray body(const QUrl& url, ImageKind kind) { return known(url, kind).body; }
    // Lets the decoded picture go (its body stays and is decoded again when asked for): for a caller
    // that keeps a smaller copy of its own.
    void release(const QUrl& url, ImageKind kind);

    // fetchImage's rule from the cache: the picture at url, or on any failure the fallback's decoded
    // as JPEG.
    ImageFetch fetch(const QUrl& url, ImageKind kind, const QUrl& fallbackUrl);

    // Without waiting: done runs with the answer at once when it is known, otherwise when it comes
    // (askers of the same location share one request). Not called when the cache goes first.
    void getLater(const QUrl& url, ImageKind kind, std::function<void(const ImageAnswer&)> done);

    bool contains(const QUrl& url, ImageKind kind) const { return known_.count(key(url, kind)) > 0; }
    // The fallback picture (the silhouette) is asked even of a server given up on: one picture that
    // stands for all the others is worth one more wait.
    void setFallback(const QUrl& url) { fallback_ = url; }
    // Forgets what url gave, and gives its server another chance: the next ask goes to it again.
    void forget(const QUrl& url, ImageKind kind);
    // The same unless the server's answer for url is known (a picture or a refusal such as 404): what
    // got no answer, or was never asked while its server was given up on, is asked again.
    void retry(const QUrl& url, ImageKind kind);
    std::chrono::milliseconds timeout() const { return timeout_; }

private:
    using Key = std::pair<QString, ImageKind>;
    using Waiter = std::function<void(const ImageAnswer&)>;
    struct Known {
        ImageAnswer answer;
        QByteArray body; // of a picture, to decode it again once released
    };
    static Key key(const QUrl& url, ImageKind kind) { return {url.toString(), kind}; }
    void ask(const QUrl& url, ImageKind kind);
    void answer(const Key& key, Known known);
    void waitFor(const std::vector<ImageRequest>& wanted);
    Known& known(const QUrl& url, ImageKind kind); // fetched first when need be
    const ImageAnswer& decoded(const Key& key, Known& known);

    std::chrono::milliseconds timeout_;
    QUrl fallback_;
    qint64 budget_;
    qint64 decodedBytes_ = 0;                    // of the pictures held decoded
    std::map<Key, Known> known_;                 // node-based: references stay valid as it grows
    std::map<Key, std::vector<Waiter>> pending_; // on the wire, with whoever waits for them
    HttpClient client_;                          // last: goes first, dropping what is still running
};

} // namespace net
