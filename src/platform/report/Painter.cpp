/*
 * Paints laid-out pages in layout units through QPainter. paintPages clamps the page range, scales
 * the painter by deviceScale and hands each page to paintPage. paintPage visits every item of
 * every band with ItemPainter, clipping the bands marked as cut. Encoded pictures go through a
 * PictureSource, whose cache is shared across pages when one source is passed in. The cache holds
 * decoded images keyed by picture and pixel size within a byte budget.
 */
#include "platform/report/Painter.h"

#include "platform/jobs/Progress.h"
#include "platform/report/BandRenderer.h"
#include "platform/report/TextMeasurer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace report {

namespace {
// Fonts are sized in layout units: a point is kPoint units whatever the device.
QFont deviceFont(const FontSpec& spec, const QPaintDevice& device) {
    QFont font = qtFont(spec);
    // Dividing by deviceScale cancels the painter's scale, so text shows at spec.pointSize on any
    // device.
    font.setPointSizeF(spec.pointSize * 254.0 / device.logicalDpiY());
    return font;
}

QRectF fitted(const QRectF& box, const QSizeF& image) {
    if (image.isEmpty())
        return box;
    // A 200×100 box with a 400×400 image gives a centred 100×100 rectangle.
    const QSizeF size = image.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(), size);
    r.moveCenter(box.center());
    return r;
}

struct ItemPainter {
    QPainter& p;
    PictureSource& pictures;

    void operator()(const TextItem& t) const {
        p.setFont(deviceFont(t.font, *p.device()));
        p.setPen(t.color);
        // Text wider than its box is cut at the box's sides, as on the report form.
        const bool tooWide = QFontMetricsF(p.font(), p.device()).horizontalAdvance(t.text) > t.box.width();
        if (tooWide) {
            p.save();
            // The clip reaches one box height above and below, so only the sides cut the text, not
            // ascenders or descenders.
            p.setClipRect(
                QRectF(t.box.left(), t.box.top() - t.box.height(), t.box.width(), 3 * t.box.height()),
                Qt::IntersectClip);
        }
        p.drawText(t.box, int(t.alignment) | Qt::TextDontClip | Qt::TextSingleLine, t.text);
        if (tooWide)
            p.restore();
    }
    void operator()(const ImageItem& i) const {
        const QRectF target = i.stretch ? i.box : fitted(i.box, i.image.size());
        // An already-decoded image is drawn as held, with no cache involved.
        if (!i.image.encoded()) {
            p.drawImage(target, i.image.image());
            return;
        }
        // A null image from the source is skipped, leaving the area blank.
        const QImage image = pictures.image(i.image, i.box, p.transform().mapRect(target).size());
        if (!image.isNull())
            p.drawImage(target, image);
    }
    void operator()(const RectItem& r) const {
        p.setPen(r.pen.isValid() ? QPen(r.pen, r.penWidth) : QPen(Qt::NoPen));
        p.setBrush(r.fill.isValid() ? QBrush(r.fill) : QBrush(Qt::NoBrush));
        p.drawRect(r.box);
    }
    void operator()(const LineItem& l) const {
        p.setPen(QPen(l.color, l.width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(l.line);
    }
};
} // namespace

QImage PictureSource::image(const Picture& picture, const QRectF& box, const QSizeF&) {
    const QSize most = pixelsForBox(box);
    // Each distinct pixel size of the same picture is a separate entry.
    const auto key = std::make_tuple(picture.cacheKey(), most.width(), most.height());
    if (const auto found = decoded_.find(key); found != decoded_.end())
        return found->second;
    const QImage image = imageForBox(picture, box);
    // Over budget, the whole cache is dropped, not just old entries; the new image is still kept,
    // even if it alone exceeds Budget.
    if (decodedBytes_ + image.sizeInBytes() > Budget) {
        decoded_.clear();
        decodedBytes_ = 0;
    }
    decodedBytes_ += image.sizeInBytes();
    decoded_.emplace(key, image);
    return image;
}

double deviceScale(const QPaintDevice& device) {
    return device.logicalDpiX() / 254.0;
}

void paintPage(QPainter& painter, const Page& page, PictureSource* pictures) {
    PictureSource own;
    // Without a source, `own` caches only for this one page.
    const ItemPainter items{painter, pictures ? *pictures : own};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedBand& band : page.bands) {
        if (band.clipped) {
            painter.save();
            painter.setClipRect(band.box, Qt::IntersectClip);
        }
        for (const Item& item : band.items)
            std::visit(items, item);
        if (band.clipped)
            painter.restore();
    }
    painter.restore();
}

void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document, int first, int last,
                PictureSource* pictures) {
    PictureSource own;
    first = std::max(first, 0);
    // An empty document gives last = -1, so nothing is painted.
    last = std::min(last, int(document.pages.size()) - 1);
    const double scale = deviceScale(device);
    for (int i = first; i <= last; ++i) {
        jobs::current().checkCancelled(); // a job's file is dropped: no need to finish it
        // The first page uses the device's current page; each later one starts a new device page.
        if (i > first)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, document.pages[i], pictures ? pictures : &own);
        painter.restore();
    }
}

} // namespace report
