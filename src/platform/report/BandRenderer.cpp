/*
 * Turns one band's elements into positioned items for one record. render walks the visible
 * elements in order: images, rectangles and lines become items directly, and every other kind is
 * resolved to a string by text and set by renderText. That string is either fitted to a single
 * line or wrapped line by line. height runs the same wrapping before the band is placed, so the
 * caller knows how far stretching text grows the band. Page-number texts that still hold %2 are
 * not fitted; their indexes go back in Output.pageCountItems so the count can be written in later.
 */
#include "platform/report/BandRenderer.h"

#include <QRegularExpression>
#include <cmath>

namespace report {

QSize pixelsForBox(const QRectF& box) {
    // Layout units are tenths of a millimetre, so 254 of them make an inch and 300/254 gives dots
    // at 300 dpi. Example: a box 254 wide needs 300 pixels. The + 0.5 rounds to the nearest pixel,
    // and the max keeps an empty box at one pixel.
    constexpr double kDotsPerUnit = 300.0 / 254.0;
    return QSize(std::max(1, int(box.width() * kDotsPerUnit + 0.5)),
                 std::max(1, int(box.height() * kDotsPerUnit + 0.5)));
}

QImage imageForBox(const Picture& picture, const QRectF& box) {
    return picture.toImage(pixelsForBox(box));
}

namespace {
// Every kind not listed here counts as text, which covers Text, Field, Computed, PageNumber, Date,
// Time, Count and Sum, so a new ElementKind goes down the text path unless it is added here.
bool isText(ElementKind k) {
    switch (k) {
    case ElementKind::Image:
    case ElementKind::Rectangle:
    case ElementKind::HLine:
    case ElementKind::VLine:
        return false;
    default:
        return true;
    }
}

// The element's own format callback wins; without one the shared displayText rendering of the
// value is used.
QString formatted(const Element& e, const QVariant& v) {
    return e.format ? e.format(v) : displayText(v);
}

// The smallest size a text is set in to fit its box; below it nothing is legible anyway.
constexpr double kSmallestPoints = 1;
// What a measured width may exceed its box by and still count as fitting (rounding of the metrics).
constexpr Length kFitSlack = 0.05;

// Only plain fixed-point forms match, with digits on both sides of the point: "-12.345" does,
// while "12", "1e5", "1,234.5" and " 3.1" do not. Only matching texts are rounded by renderFitted.
bool isDecimal(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    return decimal.match(text).hasMatch();
}

void addFrame(const Element& e, const QRectF& box, std::vector<Item>& items) {
    const Frame& f = e.frame;
    // Each side that is set becomes its own LineItem in the frame's colour and width. The lines
    // are appended after the element's own items, so they come after it in the item list.
    auto line = [&](QPointF a, QPointF b) { items.push_back(LineItem{QLineF(a, b), f.color, f.width}); };
    if (f.top)
        line(box.topLeft(), box.topRight());
    if (f.bottom)
        line(box.bottomLeft(), box.bottomRight());
    if (f.left)
        line(box.topLeft(), box.bottomLeft());
    if (f.right)
        line(box.topRight(), box.bottomRight());
}
} // namespace

// page is the number the page shows. Date and Time read the one print moment given to the
// renderer, so every band of a run shows the same date and time.
QString BandRenderer::text(const Element& e, const Record& record, int page) const {
    switch (e.kind) {
    case ElementKind::Text:
        return e.text;
    case ElementKind::Field:
        return formatted(e, record.value(e.field));
    case ElementKind::Computed:
        return e.compute ? e.compute(record) : QString();
    case ElementKind::PageNumber:
        // A pattern without %1 is returned unchanged. arg replaces the lowest-numbered marker, so
        // "Page %1 of %2" on page 3 becomes "Page 3 of %2", and the %2 is left for the page count.
        return e.pattern.contains(QLatin1String("%1")) ? e.pattern.arg(page) : e.pattern;
    case ElementKind::Date:
        return printedAt_.date().toString(e.pattern);
    case ElementKind::Time:
        return printedAt_.time().toString(e.pattern);
    case ElementKind::Count:
        // The running count is held as a double; turning it into qlonglong makes it display as a
        // whole number.
        return formatted(e, QVariant(qlonglong(e.total)));
    case ElementKind::Sum:
        return formatted(e, QVariant(e.total));
    default:
        return {};
    }
}

// Without word wrap, the whole text is a single line whatever its width.
QStringList BandRenderer::lines(const Element& e, const QString& text) const {
    return e.wordWrap ? wrapText(text, e.box.width(), e.font, measurer_) : QStringList{text};
}

// The band keeps at least its designed height. Each visible, word-wrapped, auto-stretching text
// element may push it to the element's top plus its line count times the line height. Example: top
// 20 with 3 lines of 35 gives 125, which wins over a designed height of 100. Texts are resolved
// with page 0 here.
Length BandRenderer::height(const Band& band, const Record& record) const {
    Length h = band.height;
    for (const Element& e : band.elements) {
        if (!e.visible || !e.autoStretch || !e.wordWrap || !isText(e.kind))
            continue;
        const int n = int(lines(e, text(e, record, 0)).size());
        h = std::max(h, e.box.top() + n * measurer_.lineHeight(e.font));
    }
    return h;
}

void BandRenderer::renderText(const Element& e, const QRectF& box, const QString& text, Output& out) const {
    // A page-count text is neither fitted nor wrapped, because its final width is unknown until %2
    // is filled. Its index is the size of items before the push, which is the position it gets.
    const bool pageCount = e.kind == ElementKind::PageNumber && text.contains(QLatin1String("%2"));
    if (!e.wordWrap) {
        if (pageCount) {
            out.pageCountItems.push_back(out.items.size());
            out.items.push_back(TextItem{box, text, e.font, e.color, e.alignment});
        } else {
            renderFitted(TextItem{box, text, e.font, e.color, e.alignment}, out);
        }
        return;
    }
    const Length lineHeight = measurer_.lineHeight(e.font);
    // Each wrapped line gets a box exactly one line tall, so only the horizontal part of the
    // alignment is kept, with top alignment added.
    const Qt::Alignment horizontal = (e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    const QStringList wrapped = lines(e, text);
    for (int i = 0; i < wrapped.size(); ++i) {
        const QRectF lineBox(box.left(), box.top() + i * lineHeight, box.width(), lineHeight);
        // Without autoStretch, lines that would start at or below the box bottom are dropped. With
        // it, they run on below the box into the height that height() added to the band.
        if (!e.autoStretch && lineBox.top() >= box.bottom())
            break;
        out.items.push_back(TextItem{lineBox, wrapped[i], e.font, e.color, horizontal});
    }
}

void BandRenderer::renderFitted(TextItem item, Output& out) const {
    // kFitSlack lets a width that exceeds the box only by metric rounding still count as fitting.
    const Length room = item.box.width() + kFitSlack;
    const auto fits = [&](const QString& text, const FontSpec& font) {
        return measurer_.width(text, font) <= room;
    };
    // A box of zero or negative width is not fitted at all, and the text goes out unchanged.
    if (item.box.width() <= 0 || fits(item.text, item.font)) {
        out.items.push_back(std::move(item));
        return;
    }
    if (isDecimal(item.text)) {
        const double value = item.text.toDouble();
        // Rounding starts at one decimal fewer than the text has, because the full text was
        // already measured too wide. Example: "12.345" has size 6 with the point at 2, so it
        // starts at 2 decimals and tries "12.35", then "12.3", then "12".
        for (int decimals = int(item.text.size() - item.text.indexOf(u'.')) - 2; decimals >= 0; --decimals) {
            const QString rounded = QString::number(value, 'f', decimals);
            if (fits(rounded, item.font)) {
                item.text = rounded;
                out.items.push_back(std::move(item));
                return;
            }
        }
        // When no count of decimals fits, the whole number is kept and goes on to be set smaller
        // below.
        item.text = QString::number(value, 'f', 0);
    } else {
        // Wrapped at blanks onto the lines the box holds, each line within the box.
        const Length lineHeight = measurer_.lineHeight(item.font);
        // This is the number of whole lines the box holds. The 0.01 absorbs floating error, so a
        // box exactly two line heights tall counts as two lines.
        const int lines = lineHeight > 0 ? int(item.box.height() / lineHeight + 0.01) : 0;
        // Wrapping is tried only when at least two lines fit and the text has a blank to break at;
        // otherwise the list stays empty.
        const QStringList wrapped = lines >= 2 && item.text.contains(u' ')
                                        ? wrapText(item.text, item.box.width(), item.font, measurer_)
                                        : QStringList();
        // Broken only at blanks: no word cut in two.
        const bool wholeWords = wrapped.join(u' ') == item.text.simplified();
        // The wrap is used only if it produced lines, needs no more lines than the box holds, and
        // broke only at blanks. Otherwise the text falls through to being set smaller.
        if (!wrapped.isEmpty() && wrapped.size() <= lines && wholeWords) {
            const Length used = wrapped.size() * lineHeight;
            Length top = item.box.top();
            // The block of lines is placed in the box by the item's vertical alignment; each
            // line's own box is then top-aligned.
            if (item.alignment & Qt::AlignVCenter)
                top += (item.box.height() - used) / 2;
            else if (item.alignment & Qt::AlignBottom)
                top += item.box.height() - used;
            const Qt::Alignment horizontal = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            for (int i = 0; i < wrapped.size(); ++i)
                out.items.push_back(
                    TextItem{QRectF(item.box.left(), top + i * lineHeight, item.box.width(), lineHeight),
                             wrapped[i], item.font, item.color, horizontal});
            return;
        }
    }
    // Smaller, in half points, until it fits.
    const double scale = room / measurer_.width(item.text, item.font);
    item.font.pointSize = std::max(kSmallestPoints, std::floor(item.font.pointSize * scale * 2) / 2);
    while (item.font.pointSize > kSmallestPoints && !fits(item.text, item.font))
        item.font.pointSize = std::max(kSmallestPoints, item.font.pointSize - 0.5);
    out.items.push_back(std::move(item));
}

BandRenderer::Output BandRenderer::render(const Band& band, const Record& record, QPointF origin,
                                          int page) const {
    Output out;
    for (const Element& e : band.elements) {
        if (!e.visible)
            continue;
        // Element boxes are relative to the band, and origin moves them onto the paper.
        const QRectF box = e.box.translated(origin);
        switch (e.kind) {
        case ElementKind::Image:
            // A decoded picture is kept at no more than 300 dpi of its box, so that a report of many
            // rows does not hold every full-size picture until it is painted; a fetched one keeps its
            // bytes and is decoded when painted.
            if (!e.image.isNull())
                out.items.push_back(ImageItem{
                    box, e.image.encoded() ? e.image : Picture(imageForBox(e.image, box)), e.stretchImage});
            break;
        case ElementKind::Rectangle:
            out.items.push_back(RectItem{box, e.color, e.background, e.penWidth});
            break;
        case ElementKind::HLine:
            out.items.push_back(LineItem{QLineF(box.left(), box.center().y(), box.right(), box.center().y()),
                                         e.color, e.penWidth});
            break;
        case ElementKind::VLine:
            out.items.push_back(LineItem{QLineF(box.center().x(), box.top(), box.center().x(), box.bottom()),
                                         e.color, e.penWidth});
            break;
        default:
            // A text element's background becomes a fill-only rectangle, since an invalid pen
            // colour means no outline. It is pushed before the text, so it comes first in the
            // items.
            if (e.background.isValid())
                out.items.push_back(RectItem{box, QColor(), e.background, 0});
            renderText(e, box, text(e, record, page), out);
            break;
        }
        // A frame is added after the element's items for every kind, including images and lines.
        if (e.frame.any())
            addFrame(e, box, out.items);
    }
    return out;
}

} // namespace report
