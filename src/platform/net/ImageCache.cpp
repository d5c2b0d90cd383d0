/*
 * Asks for each (url, kind) once through an HttpClient that gives up on servers that time out.
 * While a request is on the wire its key sits in pending_ with the callbacks waiting for it;
 * answer moves the result into known_ and calls those callbacks. The blocking accessors go through
 * known(), which asks and then waits in waitFor's local loop. decoded() rebuilds a picture from
 * its kept body when the budget or release dropped it, and decodedBytes_ is the total size of the
 * pictures held decoded.
 */
#include "platform/net/ImageCache.h"

#include "platform/jobs/Progress.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace net {

ImageCache::ImageCache(std::chrono::milliseconds timeout, int connections, qint64 decodedBudget)
    : timeout_(timeout), budget_(decodedBudget), client_(connections) {
    client_.setGiveUp(true);
}

// The empty pending_ entry marks the key as on the wire, so a second ask sends nothing. Only the
// fallback url is asked even of a server given up on.
void ImageCache::ask(const QUrl& url, ImageKind kind) {
    const Key k = key(url, kind);
    if (known_.count(k) || pending_.count(k))
        return;
    pending_[k];
    client_.get(
        url, timeout_,
        [this, k, url, kind](const HttpResult& got) {
            Known n;
            if (got.ok()) {
                // Decoded now, as that says whether it is a picture at all; kept so within the budget.
                n.answer.image = decodeImage(got.body, kind, url, &n.answer.error);
                if (n.answer.ok()) {
                    n.body = got.body;
                    // Example: with a 16 MB budget and 15 MB held, a 2 MB picture would make 17
                    // MB. Its image is dropped while the answer stays ok and the body stays, so
                    // the first get decodes it again through decoded().
                    if (decodedBytes_ + n.answer.image.sizeInBytes() <= budget_)
                        decodedBytes_ += n.answer.image.sizeInBytes();
                    else
                        n.answer.image = QImage();
                }
            } else {
                n.answer.error = got.error;
                // Status 0 means no HTTP answer came at all. retry asks such answers again, but
                // not a refusal like 404.
                n.answer.unanswered = got.status == 0;
            }
            answer(k, std::move(n));
        },
        url == fallback_);
}

// The waiters are taken out before the answer is stored. The reference into known_ stays valid
// while they run, since the map is node-based.
void ImageCache::answer(const Key& k, Known n) {
    std::vector<Waiter> waiters;
    if (auto p = pending_.find(k); p != pending_.end()) {
        waiters = std::move(p->second);
        pending_.erase(p);
    }
    const ImageAnswer& kept = known_.insert_or_assign(k, std::move(n)).first->second.answer;
    for (const Waiter& w : waiters)
        w(kept);
}

// Only keys still pending are counted. Known keys, and keys never asked, add nothing to wait for.
void ImageCache::waitFor(const std::vector<ImageRequest>& wanted) {
    // Shared with the waiters, which may outlive a wait that a cancelled job leaves early.
    struct Wait {
        size_t left = 0;
        QEventLoop loop;
    };
    const auto wait = std::make_shared<Wait>();
    for (const ImageRequest& r : wanted) {
        const auto p = pending_.find(key(r.url, r.kind));
        if (p == pending_.end())
            continue; // known already
        ++wait->left;
        // Holds a weak pointer: if the wait has already returned because its job was cancelled, a
        // later answer finds it expired and does nothing.
        p->second.push_back([weak = std::weak_ptr<Wait>(wait)](const ImageAnswer&) {
            if (const auto w = weak.lock(); w && --w->left == 0)
                w->loop.quit();
        });
    }
    if (wait->left == 0)
        return;
    // A job's wait ends as soon as it is cancelled, not when the slowest picture comes.
    QTimer watch;
    // Polls cancellation every 50 ms. The reference to *wait lives as long as this function, which
    // outlasts the loop.
    QObject::connect(&watch, &QTimer::timeout, &wait->loop, [&wait = *wait] {
        if (jobs::current().cancelled())
            wait.loop.quit();
    });
    watch.start(50);
    wait->loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Checks cancellation once more after the loop, whichever way the loop ended.
    jobs::current().checkCancelled();
}

// All requests are asked first, so they go out in parallel before the single wait.
void ImageCache::prefetch(const std::vector<ImageRequest>& wanted) {
    for (const ImageRequest& r : wanted)
        ask(r.url, r.kind);
    waitFor(wanted);
}

ImageCache::Known& ImageCache::known(const QUrl& url, ImageKind kind) {
    const Key k = key(url, kind);
    if (const auto found = known_.find(k); found != known_.end())
        return found->second;
    ask(url, kind);
    waitFor({{url, kind}});
    return known_.at(k);
}

// An ok answer with a null image was dropped by the budget or by release. It is decoded from its
// body and counted again, this time without a budget check.
const ImageAnswer& ImageCache::decoded(const Key& k, Known& n) {
    if (n.answer.ok() && n.answer.image.isNull()) {
        n.answer.image = decodeImage(n.body, k.second, QUrl(k.first));
        decodedBytes_ += n.answer.image.sizeInBytes();
    }
    return n.answer;
}

const ImageAnswer& ImageCache::get(const QUrl& url, ImageKind kind) {
    return decoded(key(url, kind), known(url, kind));
}

bool ImageCache::succeeds(const QUrl& url, ImageKind kind) {
    return known(url, kind).answer.ok();
}

void ImageCache::retry(const QUrl& url, ImageKind kind) {
    const auto found = known_.find(key(url, kind));
    // Forgets when nothing is known or nothing answered. A stored picture or refusal such as 404
    // is kept.
    if (found == known_.end() || found->second.answer.unanswered)
        forget(url, kind);
}

void ImageCache::forget(const QUrl& url, ImageKind kind) {
    if (const auto found = known_.find(key(url, kind)); found != known_.end()) {
        // A null image counts 0 bytes, so subtracting is right whether or not the picture was held
        // decoded.
        decodedBytes_ -= found->second.answer.image.sizeInBytes();
        known_.erase(found);
    }
    // Forgives the server even when nothing was known for url.
    client_.forgive(url);
}

void ImageCache::release(const QUrl& url, ImageKind kind) {
    if (const auto found = known_.find(key(url, kind)); found != known_.end()) {
        decodedBytes_ -= found->second.answer.image.sizeInBytes();
        found->second.answer.image = QImage();
    }
}

ImageFetch ImageCache::fetch(const QUrl& url, ImageKind kind, const QUrl& fallbackUrl) {
    ImageFetch result;
    const ImageAnswer& first = get(url, kind);
    result.image = first.image;
    result.error = first.error;
    // The error stays the first url's, even when the fallback is used. When the fallback fails
    // too, the image is null.
    if (!first.ok()) {
        result.fallback = true;
        result.image = get(fallbackUrl, ImageKind::Jpeg).image;
    }
    return result;
}

// Waiters called from answer get the answer as stored, whose image is null when the budget left it
// undecoded.
void ImageCache::getLater(const QUrl& url, ImageKind kind, std::function<void(const ImageAnswer&)> done) {
    const Key k = key(url, kind);
    if (const auto found = known_.find(k); found != known_.end()) {
        done(decoded(k, found->second));
        return;
    }
    // ask must come first: once pending_ has the key, ask sees it as already on the wire and sends
    // nothing.
    ask(url, kind);
    pending_[k].push_back(std::move(done));
}

} // namespace net
