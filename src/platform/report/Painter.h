#pragma once

#include "platform/report/Document.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace report {

// Device pixels per layout unit (tenth of a millimetre) at 100 %.
double deviceScale(const QPaintDevice& device);

// Paints one page. The painter's coordinates must be layout units with the origin at the paper's
// top-left corner: scale it by deviceScale() (times a zoom) first.
void paintPage(QPainter& painter, const Page& page);

// Paints pages first..last (0-based, inclusive) onto a paged device whose origin is the paper corner
// (no margins), a new device page for each. The painter must be active on the device.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document, int first, int last);

} // namespace report
