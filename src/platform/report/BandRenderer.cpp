#include "platform/report/BandRenderer.h"

namespace report {

// Pictures are kept at no more than 300 dpi of their box: a report of many rows with photos
// would otherwise hold every full-size photo until it is painted.
QImage imageForBox(const QImage& image, const QRectF& box) {
    constexpr double kDotsPerUnit = 300.0 / 254.0;
    const QSize most(std::max(1, int(box.width() * kDotsPerUnit + 0.5)),
                     std::max(1, int(box.height() * kDotsPerUnit + 0.5)));
    // Pictures without transparency (photos, JPEG logos) are kept with three bytes a pixel, not four: a
    // report of many photos holds one of these per photo until it is painted.
    const QImage kept = image.hasAlphaChannel() || image.isNull() || image.format() == QImage::Format_RGB888
                            ? image
                            : image.convertToFormat(QImage::Format_RGB888);
    if (kept.width() <= most.width() && kept.height() <= most.height())
        return kept;
    return kept.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

namespace {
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

QString formatted(const Element& e, const QVariant& v) {
    return e.format ? e.format(v) : displayText(v);
}

void addFrame(const Element& e, const QRectF& box, std::vector<Item>& items) {
    const Frame& f = e.frame;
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

QString BandRenderer::text(const Element& e, const Record& record, int page) const {
    switch (e.kind) {
    case ElementKind::Text:
        return e.text;
    case ElementKind::Field:
        return formatted(e, record.value(e.field));
    case ElementKind::Computed:
        return e.compute ? e.compute(record) : QString();
    case ElementKind::PageNumber:
        return e.pattern.contains(QLatin1String("%1")) ? e.pattern.arg(page) : e.pattern;
    case ElementKind::Date:
        return printedAt_.date().toString(e.pattern);
    case ElementKind::Time:
        return printedAt_.time().toString(e.pattern);
    case ElementKind::Count:
        return formatted(e, QVariant(qlonglong(e.total)));
    case ElementKind::Sum:
        return formatted(e, QVariant(e.total));
    default:
        return {};
    }
}

QStringList BandRenderer::lines(const Element& e, const QString& text) const {
    return e.wordWrap ? wrapText(text, e.box.width(), e.font, measurer_) : QStringList{text};
}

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
    const bool pageCount = e.kind == ElementKind::PageNumber && text.contains(QLatin1String("%2"));
    if (!e.wordWrap) {
        if (pageCount)
            out.pageCountItems.push_back(out.items.size());
        out.items.push_back(TextItem{box, text, e.font, e.color, e.alignment});
        return;
    }
    const Length lineHeight = measurer_.lineHeight(e.font);
    const Qt::Alignment horizontal = (e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    const QStringList wrapped = lines(e, text);
    for (int i = 0; i < wrapped.size(); ++i) {
        const QRectF lineBox(box.left(), box.top() + i * lineHeight, box.width(), lineHeight);
        if (!e.autoStretch && lineBox.top() >= box.bottom())
            break;
        out.items.push_back(TextItem{lineBox, wrapped[i], e.font, e.color, horizontal});
    }
}

BandRenderer::Output BandRenderer::render(const Band& band, const Record& record, QPointF origin,
                                          int page) const {
    Output out;
    for (const Element& e : band.elements) {
        if (!e.visible)
            continue;
        const QRectF box = e.box.translated(origin);
        switch (e.kind) {
        case ElementKind::Image:
            if (!e.image.isNull())
                out.items.push_back(ImageItem{box, imageForBox(e.image, box), e.stretchImage});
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
            if (e.background.isValid())
                out.items.push_back(RectItem{box, QColor(), e.background, 0});
            renderText(e, box, text(e, record, page), out);
            break;
        }
        if (e.frame.any())
            addFrame(e, box, out.items);
    }
    return out;
}

} // namespace report
