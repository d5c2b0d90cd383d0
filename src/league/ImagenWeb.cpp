/*
 * Shows a web picture scaled to fit a label. setImage keeps the full image, and scale() fits a
 * fresh copy into the contents rectangle each time the image is set or the box is resized, so
 * shrinking never loses detail. mostrar empties the box first, then asks the page's pictures for
 * the image under the box's object name.
 */
#include "league/ImagenWeb.h"

#include "reports/PageImages.h"

#include <QPixmap>
#include <QPointer>

ImagenWeb::ImagenWeb(const QString& objectName, QSize size, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setMinimumSize(size);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
}

void ImagenWeb::setImage(const QImage& image) {
    image_ = image;
    scale();
}

void ImagenWeb::mostrar(reports::PageImages& images, const QString& location, net::ImageKind kind) {
    setImage({});
    // The QPointer drops an answer that arrives after the box has been destroyed.
    images.show(objectName(), location, kind, [box = QPointer<ImagenWeb>(this)](const QImage& image) {
        if (box)
            box->setImage(image);
    });
}

void ImagenWeb::vaciar(reports::PageImages& images) {
    images.cancel(objectName());
    setImage({});
}

void ImagenWeb::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    scale();
}

void ImagenWeb::scale() {
    if (image_.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(
        image_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
