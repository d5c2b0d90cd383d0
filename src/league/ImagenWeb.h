#pragma once

#include "platform/net/ImageFetch.h"

#include <QImage>
#include <QLabel>

namespace reports {
class PageImages;
}

// A picture of the league's web server on a page (a team logo, a player's photo): shown whole, scaled to
// the box and centred.
class ImagenWeb : public QLabel {
    Q_OBJECT
public:
    explicit ImagenWeb(const QString& objectName, QSize size, QWidget* parent = nullptr);

    // A null image empties the box.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

    // The picture at location through the page's pictures, the box being their slot: empty until it
    // comes (at once when known), so a picture of what was selected before never stays.
    void mostrar(reports::PageImages& images, const QString& location,
                 net::ImageKind kind = net::ImageKind::Jpeg);
    // No picture, and none of an answer still on its way.
    void vaciar(reports::PageImages& images);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scale();
    QImage image_;
};
