#pragma once

#include "platform/net/HttpGet.h"

#include <QImage>

namespace net {

enum class ImageKind { Png, Jpeg };

struct ImageFetch {
    QImage image;          // null when neither location gave a picture
    bool fallback = false; // the picture came from the fallback location
    QString error;         // why the first location failed (empty when it did not)
};

// The body of url decoded strictly as kind; a null image with the reason in error when it is not one.
QImage decodeImage(const QByteArray& body, ImageKind kind, const QUrl& url, QString* error = nullptr);

// Fetches url and decodes its body strictly as kind. On any failure (no answer, an HTTP error status, a
// body that is not that kind of image) fetches fallbackUrl and decodes it as JPEG, whatever kind was
// asked. Each call makes its own requests; nothing is cached (see ImageCache).
ImageFetch fetchImage(const QUrl& url, ImageKind kind, const QUrl& fallbackUrl,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

// One location, no fallback: a null image with the reason in error on failure.
QImage fetchImageOnly(const QUrl& url, ImageKind kind, std::chrono::milliseconds timeout,
                      QString* error = nullptr);

} // namespace net
