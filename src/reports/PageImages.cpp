#include "reports/PageImages.h"

namespace reports {

void PageImages::abrirLiga(const login::LeagueContext& league) {
    asks_ = std::make_shared<Asks>();
    images_.emplace(league.settings, league.imagenesWEB, league.codigoLiga);
}

void PageImages::show(const QString& slot, const QString& location, net::ImageKind kind,
                      std::function<void(const QImage&)> deliver) {
    if (!images_)
        return;
    const quint64 ask = ++asks_->count;
    asks_->latest.insert(slot, ask);
    images_->FetchWebImageLater(location, kind,
                                [asks = std::weak_ptr<Asks>(asks_), slot, ask, deliver](const QImage& image) {
                                    const auto current = asks.lock();
                                    if (current && current->latest.value(slot) == ask)
                                        deliver(image);
                                });
}

void PageImages::cancel(const QString& slot) {
    asks_->latest.remove(slot);
}

} // namespace reports
