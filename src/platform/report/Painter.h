#pragma once

#include "platform/report/Document.h"

#include <map>
#include <tuple>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace report {

// Device pixels per layout unit (tenth of a millimetre) at 100 %.
double deviceScale(const QPaintDevice& device);

// The images painted for a run of pages' pictures. A fetched picture is decoded at no more than 300 dpi
// of its box, once for the run while the decoded pictures stay within a budget: a logo on every page
// is one image, which a PDF holds once.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The image to draw for picture in box (layout units), which covers devicePixels on the device.
    virtual QImage image(const Picture& picture, const QRectF& box, const QSizeF& devicePixels);

private:
    static constexpr qint64 Budget = 32 << 20;
    std::map<std::tuple<qint64, int, int>, QImage> decoded_; // picture, width, height
    qint64 decodedBytes_ = 0;
};

// Paints one page. The painter's coordinates must be layout units with the origin at the paper's
// top-left corner: scale it by deviceScale() (times a zoom) first. Without a source, the page decodes
// its pictures for itself.
void paintPage(QPainter& painter, const Page& page, PictureSource* pictures = nullptr);

// Paints pages first..last (0-based, inclusive) onto a paged device whose origin is the paper corner
// (no margins), a new device page for each. The painter must be active on the device.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document, int first, int last,
                PictureSource* pictures = nullptr);

} // namespace report
