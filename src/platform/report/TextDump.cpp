/*
 * Turns laid-out pages into plain text in reading order. rows collects a band's visible text
 * items, sorts them by top and then left, and groups them into rows. pageTexts flattens those
 * rows, pageLines joins each row with tabs, and documentText joins the lines and pages into one
 * string for saving.
 */
#include "platform/report/TextDump.h"

#include <algorithm>

namespace report {

namespace {
// The band's visible texts in rows, each row sorted left to right.
std::vector<std::vector<const TextItem*>> rows(const PlacedBand& band) {
    std::vector<const TextItem*> texts;
    for (const Item& item : band.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            if (!t->text.trimmed().isEmpty() && !(band.clipped && t->box.top() >= band.box.bottom()))
                texts.push_back(t);
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem* a, const TextItem* b) {
        return a->box.top() < b->box.top() || (a->box.top() == b->box.top() && a->box.left() < b->box.left());
    });
    std::vector<std::vector<const TextItem*>> result;
    for (const TextItem* t : texts) {
        // A text whose top is above the middle of the row's first text belongs to that row.
        if (result.empty() || t->box.top() >= result.back().front()->box.center().y())
            result.emplace_back();
        result.back().push_back(t);
    }
    // Re-sorted by left because a row can hold texts with different tops.
    for (auto& row : result)
        std::stable_sort(row.begin(), row.end(),
                         [](const TextItem* a, const TextItem* b) { return a->box.left() < b->box.left(); });
    return result;
}
} // namespace

QStringList pageTexts(const Page& page) {
    QStringList texts;
    for (const PlacedBand& band : page.bands)
        for (const auto& row : rows(band))
            for (const TextItem* t : row)
                texts << t->text;
    return texts;
}

QStringList pageLines(const Page& page) {
    QStringList lines;
    for (const PlacedBand& band : page.bands)
        for (const auto& row : rows(band)) {
            QStringList parts;
            for (const TextItem* t : row)
                parts << t->text;
            lines << parts.join(QLatin1Char('\t'));
        }
    return lines;
}

QString documentText(const Document& document) {
    QStringList pages;
    for (const Page& page : document.pages) {
        QString text;
        for (const QString& line : pageLines(page))
            text += line + QLatin1Char('\n');
        pages << text;
    }
    // No form feed follows the last page, and a page without text gives an empty part between
    // feeds.
    return pages.join(QLatin1Char('\f'));
}

} // namespace report
