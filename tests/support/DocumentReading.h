#pragma once

// Reading laid-out pages in tests: bands by name, their texts left to right, the item at a place.

#include "platform/report/BandRenderer.h"
#include "platform/report/Document.h"
#include "platform/report/TextMeasurer.h"

#include <QStringList>
#include <algorithm>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline std::vector<const report::PlacedBand*> bandsNamed(const report::Document& doc, const QString& name,
                                                         int page = -1) {
    std::vector<const report::PlacedBand*> found;
    for (int p = 0; p < int(doc.pages.size()); ++p)
        if (page < 0 || p == page)
            for (const auto& band : doc.pages[p].bands)
                if (band.name == name)
                    found.push_back(&band);
    return found;
}

// The band's texts, top to bottom and left to right.
inline std::vector<const report::TextItem*> textItems(const report::PlacedBand& band) {
    std::vector<const report::TextItem*> items;
    for (const auto& item : band.items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            items.push_back(t);
    std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) {
        return qRound(a->box.top()) != qRound(b->box.top()) ? a->box.top() < b->box.top()
                                                            : a->box.left() < b->box.left();
    });
    return items;
}

// The band's non-empty texts in that order.
inline QStringList texts(const report::PlacedBand& band) {
    QStringList out;
    for (const auto* t : textItems(band))
        if (!t->text.isEmpty())
            out << t->text;
    return out;
}

inline const report::TextItem* textItem(const report::PlacedBand& band, const QString& text) {
    for (const auto* t : textItems(band))
        if (t->text == text)
            return t;
    return nullptr;
}

inline int imageCount(const report::PlacedBand& band) {
    return int(std::count_if(band.items.begin(), band.items.end(), [](const auto& item) {
        return std::holds_alternative<report::ImageItem>(item);
    }));
}

// Every picture of the document, page by page and band by band, with its place, as painted.
struct PlacedPicture {
    int page;
    QString band;
    QRectF box;
    QImage image;
    bool operator==(const PlacedPicture&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const PlacedPicture& p) {
    return os << "page " << p.page + 1 << " " << p.band.toStdString() << " " << p.image.width() << "x"
              << p.image.height();
}
inline std::vector<PlacedPicture> pictures(const report::Document& doc) {
    std::vector<PlacedPicture> out;
    for (int p = 0; p < int(doc.pages.size()); ++p)
        for (const auto& band : doc.pages[p].bands)
            for (const auto& item : band.items)
                if (const auto* i = std::get_if<report::ImageItem>(&item))
                    out.push_back({p, band.name, i->box, report::imageForBox(i->image, i->box)});
    return out;
}

// The texts that run past their boxes as the program measures them, one line each: page, band, text and
// by how much (tenths of a millimetre). Empty when every printed text fits its box.
inline QStringList textsPastTheirBoxes(const report::Document& doc) {
    const report::QtTextMeasurer measurer;
    QStringList past;
    for (int p = 0; p < int(doc.pages.size()); ++p)
        for (const auto& band : doc.pages[p].bands)
            for (const auto& item : band.items)
                if (const auto* t = std::get_if<report::TextItem>(&item)) {
                    const double over = measurer.width(t->text, t->font) - t->box.width();
                    if (over > 0.05 && t->box.width() > 0)
                        past << QStringLiteral("page %1 %2 \"%3\" by %4")
                                    .arg(p + 1)
                                    .arg(band.name, t->text)
                                    .arg(over, 0, 'f', 1);
                }
    return past;
}
