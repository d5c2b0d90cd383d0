#pragma once

// A laid-out report: pages of bands placed on the paper, each holding positioned primitives with
// fonts and colours resolved. Coordinates are tenths of a millimetre from the paper's top-left corner.

#include "platform/report/Definition.h"

#include <QDateTime>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace report {

struct TextItem {
    QRectF box;
    QString text;
    FontSpec font;
    QColor color;
    Qt::Alignment alignment;
};

struct ImageItem {
    QRectF box;
    Picture image;
    bool stretch = true;
};

struct RectItem {
    QRectF box;
    QColor pen;  // invalid: no outline
    QColor fill; // invalid: no fill
    Length penWidth = 2;
};

struct LineItem {
    QLineF line;
    QColor color;
    Length width = 2;
};

using Item = std::variant<TextItem, ImageItem, RectItem, LineItem>;

enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct PlacedBand {
    BandKind kind;
    QString name;
    QRectF box;
    bool clipped = false; // taller than the space a page has: cut at the box
    std::vector<Item> items;
};

struct Page {
    std::vector<PlacedBand> bands; // in the order they were laid out, which is reading order
};

struct Document {
    QString title;
    QSizeF pageSize; // the paper as printed (turned for landscape)
    QDateTime printedAt;
    std::vector<Page> pages;
};

} // namespace report
