#pragma once

#include "platform/report/Document.h"
#include "platform/report/TextMeasurer.h"

#include <QDateTime>

namespace report {

// The most pixels a picture needs for its box: 300 dpi.
QSize pixelsForBox(const QRectF& box);
// A picture decoded at no more than 300 dpi of its box.
QImage imageForBox(const Picture& picture, const QRectF& box);

// Turns one band's elements into positioned items: resolves texts, wraps and stretches them. A text of
// one line never runs past its box: a decimal number is rounded to the decimals that fit; other text
// wraps onto the lines the box has room for, or else is set in a smaller size.
class BandRenderer {
public:
    BandRenderer(const TextMeasurer& measurer, QDateTime printedAt)
        : measurer_(measurer), printedAt_(std::move(printedAt)) {}

    // The band's height once stretching elements have grown it.
    Length height(const Band& band, const Record& record) const;

    struct Output {
        std::vector<Item> items;
        std::vector<size_t> pageCountItems; // text items still holding %2 for the page count
    };
    Output render(const Band& band, const Record& record, QPointF origin, int page) const;

    QString text(const Element& element, const Record& record, int page) const;

private:
    QStringList lines(const Element& element, const QString& text) const;
    void renderText(const Element& e, const QRectF& box, const QString& text, Output& out) const;
    void renderFitted(TextItem item, Output& out) const;

    const TextMeasurer& measurer_;
    QDateTime printedAt_;
};

} // namespace report
