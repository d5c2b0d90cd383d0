/*
 * Fetches a picture with httpGet and decodes it in the format its kind names. fetchImage retries
 * with a fallback url decoded as JPEG, and keeps the error of the first failure.
 */
#include "platform/net/ImageFetch.h"

namespace net {

QImage decodeImage(const QByteArray& body, ImageKind kind, const QUrl& url, QString* error) {
    // The format is forced by kind, so PNG bytes asked for as Jpeg give a null image and an error.
    const char* format = kind == ImageKind::Png ? "PNG" : "JPEG";
    QImage image = QImage::fromData(body, format);
    if (image.isNull() && error)
        *error = QStringLiteral("%1 no es una imagen %2").arg(url.toString(), QLatin1String(format));
    return image;
}

QImage fetchImageOnly(const QUrl& url, ImageKind kind, std::chrono::milliseconds timeout, QString* error) {
    const HttpResult got = httpGet(url, timeout);
    if (!got.ok()) {
        if (error)
            *error = got.error;
        return {};
    }
    return decodeImage(got.body, kind, url, error);
}

ImageFetch fetchImage(const QUrl& url, ImageKind kind, const QUrl& fallbackUrl,
                      std::chrono::milliseconds timeout) {
    ImageFetch result;
    result.image = fetchImageOnly(url, kind, timeout, &result.error);
    if (result.image.isNull()) {
        result.fallback = true;
        // The fallback's own error is discarded.
        result.image = fetchImageOnly(fallbackUrl, ImageKind::Jpeg, timeout);
    }
    return result;
}

} // namespace net
