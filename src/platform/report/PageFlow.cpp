/*
 * Places report bands on the document's pages and keeps the running position for each column.
 * beginPage adds a page and resets every column to the top margin, and band placement moves the
 * chosen column down by the band's height. A full-width band goes below the tallest column and
 * restarts all columns under itself. Bands that would run past the footer line are cut there and
 * marked clipped. Callers check space and fresh before placing, and hasNextColumn before
 * nextColumn.
 */
#include "platform/report/PageFlow.h"

#include <QLoggingCategory>

namespace report {

Q_LOGGING_CATEGORY(lcLayout, "kelmaro.report.layout")

PageFlow::PageFlow(Document& document, const PageSetup& setup, Length footerReserve)
    : document_(document), setup_(setup),
      footerTop_(setup.pageSize().height() - setup.margins.bottom - footerReserve) {}

void PageFlow::beginPage() {
    document_.pages.emplace_back();
    column_ = 0;
    columnTop_ = setup_.margins.top;
    // columns() is at least 1, so y_ always has an entry for columnsBottom to read.
    y_.assign(columns(), columnTop_);
    pageBody_ = columnBody_ = false;
}

// Only valid while hasNextColumn() holds, since y_ has one slot per column.
void PageFlow::nextColumn() {
    ++column_;
    y_[column_] = columnTop_;
    columnBody_ = false;
}

Length PageFlow::columnsBottom() const {
    return *std::max_element(y_.begin(), y_.end());
}

QPointF PageFlow::origin(bool fullWidth) const {
    if (fullWidth)
        return {setup_.margins.left, columnsBottom()};
    // Column x offset, e.g. column 1 with width 900 and spacing 50 starts at left margin + 950.
    return {setup_.margins.left + column_ * (setup_.columnWidth() + setup_.columnSpacing), y_[column_]};
}

Length PageFlow::space(bool fullWidth) const {
    return footerTop_ - origin(fullWidth).y();
}

Length PageFlow::emptySpace(bool fullWidth, Length pageHeader, Length columnHeader) const {
    return footerTop_ - setup_.margins.top - pageHeader - (fullWidth ? 0 : columnHeader);
}

void PageFlow::place(PlacedBand band, Length height, bool fullWidth, bool body) {
    const QPointF at = origin(fullWidth);
    band.box = QRectF(at, QSizeF(fullWidth ? setup_.contentWidth() : setup_.columnWidth(), height));
    if (band.box.bottom() > footerTop_) {
        qCDebug(lcLayout) << "band" << band.name << "cut at the page bottom on page" << pageNumber();
        // A band starting below the footer line gets height 0 rather than a negative one.
        band.box.setHeight(std::max<Length>(0, footerTop_ - at.y()));
        band.clipped = true;
    }
    const Length next = band.box.bottom();
    page().bands.push_back(std::move(band));
    if (fullWidth) {
        // Columns start again below a full-width band.
        columnTop_ = next;
        column_ = 0;
        y_.assign(columns(), next);
    } else {
        y_[column_] = next;
    }
    // Headers and other non-body bands leave fresh() unchanged.
    columnBody_ = columnBody_ || body;
    pageBody_ = pageBody_ || body;
}

} // namespace report
