#include "reports/Artwork.h"

#include <QHash>
#include <QMutex>

namespace reports::artwork {

namespace {
// Decoded once: every page footer and many rows draw them. Reports are laid out on worker threads.
QImage load(const QString& name) {
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    const QMutexLocker lock(&mutex);
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QImage(QStringLiteral(":/kelmaro/") + name));
    return *it;
}
} // namespace

QImage mark() {
    return load(QStringLiteral("mark.png"));
}

QImage trophy() {
    return load(QStringLiteral("trophy.png"));
}

QImage batter() {
    return load(QStringLiteral("batter.png"));
}

QImage pitcher() {
    return load(QStringLiteral("pitcher.png"));
}

QImage dedo() {
    return load(QStringLiteral("dedo.png"));
}

} // namespace reports::artwork
