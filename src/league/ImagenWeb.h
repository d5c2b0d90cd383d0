#pragma once

#include <QImage>
#include <QLabel>

// A picture of the league's web server on a page (a team logo, a player's photo): shown whole, scaled to
// the box and centred.
class ImagenWeb : public QLabel {
    Q_OBJECT
public:
    explicit ImagenWeb(const QString& objectName, QSize size, QWidget* parent = nullptr);

    // A null image empties the box.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scale();
    QImage image_;
};
