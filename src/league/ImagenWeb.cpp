#include "league/ImagenWeb.h"

#include <QPixmap>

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
