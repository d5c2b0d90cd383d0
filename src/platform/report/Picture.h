#pragma once

// A report's picture: decoded, or as it was fetched (the bytes of a JPEG or PNG file). A report of a
// thousand photos keeps their bytes, a few kilobytes each, through layout: the size comes from the
// file's header, and the pixels are decoded only when painted, at the size of their box.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace report {

class Picture {
public:
    Picture() = default;
    Picture(QImage image) : image_(std::move(image)) {} // implicit: bands are handed decoded pictures

    // The bytes of an image file; a null picture when its header cannot be read.
    static Picture fromEncoded(QByteArray bytes);

    bool isNull() const { return size().isEmpty(); }
    QSize size() const { return encoded() ? size_ : image_.size(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }

    bool encoded() const { return !bytes_.isEmpty(); }
    const QByteArray& bytes() const { return bytes_; } // empty when decoded
    const QImage& image() const { return image_; }     // null when encoded
    // A JPEG of 8-bit grey or RGB samples that a PDF can hold as it is: its 1 or 3 components; 0 for
    // any other picture.
    int plainJpegComponents() const { return jpegComponents_; }
    // The same for every copy of one picture: the decoded image's key, or where the bytes are held.
    qint64 cacheKey() const;

    // The pixels, at no more than most (aspect kept) when most is given and the picture is larger.
    QImage toImage(QSize most = {}) const;

private:
    QImage image_;
    QByteArray bytes_;
    QSize size_;
    int jpegComponents_ = 0;
};

} // namespace report
