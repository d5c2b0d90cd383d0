#include "platform/report/Picture.h"

#include <QBuffer>
#include <QImageReader>

namespace report {

namespace {
// The components (1 or 3) of a JPEG whose frame is Huffman-coded, baseline or progressive, with 8-bit
// samples, read from its start-of-frame marker; 0 for any other.
int jpegFrameComponents(const QByteArray& b) {
    const auto at = [&](qsizetype i) { return quint8(b.at(i)); };
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return 0;
    qsizetype i = 2;
    while (i + 4 <= b.size()) {
        if (at(i) != 0xFF)
            return 0;
        const quint8 marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        const qsizetype length = (at(i + 2) << 8) | at(i + 3);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (i + 10 > b.size())
                return 0;
            const bool huffman = marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
            const int components = at(i + 9);
            return huffman && at(i + 4) == 8 && (components == 1 || components == 3) ? components : 0;
        }
        if (marker == 0xDA || length < 2)
            return 0;
        i += 2 + length;
    }
    return 0;
}
} // namespace

Picture Picture::fromEncoded(QByteArray bytes) {
    Picture p;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isEmpty())
        return p;
    // A picture its header says to turn is shown as stored, as a decoded one is; only one that needs
    // no turning goes into a PDF as it is.
    if (reader.format() == "jpeg" && reader.transformation() == QImageIOHandler::TransformationNone)
        p.jpegComponents_ = jpegFrameComponents(bytes);
    p.size_ = size;
    p.bytes_ = std::move(bytes);
    return p;
}

qint64 Picture::cacheKey() const {
    return encoded() ? qint64(quintptr(bytes_.constData())) : image_.cacheKey();
}

QImage Picture::toImage(QSize most) const {
    const bool shrink = most.isValid() && (size().width() > most.width() || size().height() > most.height());
    const QSize wanted = shrink ? size().scaled(most, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : size();
    if (!encoded())
        return shrink ? image_.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image_;
    QByteArray bytes = bytes_;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (shrink) {
        reader.setScaledSize(wanted);
        reader.setQuality(100); // smooth scaling, as a decoded picture gets
    }
    return reader.read();
}

} // namespace report
