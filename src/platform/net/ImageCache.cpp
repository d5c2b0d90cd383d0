#include "platform/net/ImageCache.h"

#include <QEventLoop>

namespace net {

ImageCache::ImageCache(std::chrono::milliseconds timeout, int connections)
    : timeout_(timeout), client_(connections) {}

void ImageCache::ask(const QUrl& url, ImageKind kind) {
    const Key k = key(url, kind);
    if (known_.count(k) || pending_.count(k))
        return;
    pending_[k];
    client_.get(url, timeout_, [this, k, url, kind](const HttpResult& got) {
        ImageAnswer a;
        if (got.ok())
            a.image = decodeImage(got.body, kind, url, &a.error);
        else
            a.error = got.error;
        answer(k, std::move(a));
    });
}

void ImageCache::answer(const Key& k, ImageAnswer a) {
    std::vector<Waiter> waiters;
    if (auto p = pending_.find(k); p != pending_.end()) {
        waiters = std::move(p->second);
        pending_.erase(p);
    }
    const ImageAnswer& kept = known_.insert_or_assign(k, std::move(a)).first->second;
    for (const Waiter& w : waiters)
        w(kept);
}

void ImageCache::waitFor(const std::vector<ImageRequest>& wanted) {
    size_t left = 0;
    QEventLoop loop;
    for (const ImageRequest& r : wanted) {
        const auto p = pending_.find(key(r.url, r.kind));
        if (p == pending_.end())
            continue; // known already
        ++left;
        p->second.push_back([&left, &loop](const ImageAnswer&) {
            if (--left == 0)
                loop.quit();
        });
    }
    if (left > 0)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void ImageCache::prefetch(const std::vector<ImageRequest>& wanted) {
    for (const ImageRequest& r : wanted)
        ask(r.url, r.kind);
    waitFor(wanted);
}

const ImageAnswer& ImageCache::get(const QUrl& url, ImageKind kind) {
    const Key k = key(url, kind);
    if (const auto found = known_.find(k); found != known_.end())
        return found->second;
    ask(url, kind);
    waitFor({{url, kind}});
    return known_.at(k);
}

ImageFetch ImageCache::fetch(const QUrl& url, ImageKind kind, const QUrl& fallbackUrl) {
    ImageFetch result;
    const ImageAnswer& first = get(url, kind);
    result.image = first.image;
    result.error = first.error;
    if (result.image.isNull()) {
        result.fallback = true;
        result.image = get(fallbackUrl, ImageKind::Jpeg).image;
    }
    return result;
}

void ImageCache::getLater(const QUrl& url, ImageKind kind, std::function<void(const ImageAnswer&)> done) {
    const Key k = key(url, kind);
    if (const auto found = known_.find(k); found != known_.end()) {
        done(found->second);
        return;
    }
    ask(url, kind);
    pending_[k].push_back(std::move(done));
}

} // namespace net
