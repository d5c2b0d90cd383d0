/*
 * Keeps one WebImages per league and numbers every background ask, remembering for each slot only
 * the number of its latest ask. An answer delivers only while its number is still the latest for
 * its slot. abrirLiga replaces both the images and the ask record, and answers hold the record
 * weakly, so anything still in flight for the previous league finds nothing to deliver to.
 */
#include "reports/PageImages.h"

namespace reports {

void PageImages::abrirLiga(const login::LeagueContext& league) {
    // A fresh record expires the weak pointers held by the previous league's callbacks, so their
    // answers are dropped.
    asks_ = std::make_shared<Asks>();
    images_.emplace(league.settings, league.imagenesWEB, league.codigoLiga);
}

void PageImages::show(const QString& slot, const QString& location, net::ImageKind kind,
                      std::function<void(const QImage&)> deliver) {
    if (!images_)
        return;
    // A page asks now and then, not all at once: what an outage left unanswered is asked again.
    images_->retry(location, kind);
    images_->retry(images_->silhouette(), net::ImageKind::Jpeg);
    // Example: two shows for one slot get asks 5 and 6; when the answer to 5 arrives, latest holds
    // 6, so it is not delivered.
    const quint64 ask = ++asks_->count;
    asks_->latest.insert(slot, ask);
    images_->FetchWebImageLater(location, kind,
                                [asks = std::weak_ptr<Asks>(asks_), slot, ask, deliver](const QImage& image) {
                                    const auto current = asks.lock();
                                    if (current && current->latest.value(slot) == ask)
                                        deliver(image);
                                });
}

void PageImages::forget(const QString& location, net::ImageKind kind) {
    if (images_)
        images_->forget(location, kind);
}

// With the slot gone, latest.value(slot) gives 0, which no ask matches because the count is
// incremented before use.
void PageImages::cancel(const QString& slot) {
    asks_->latest.remove(slot);
}

} // namespace reports
