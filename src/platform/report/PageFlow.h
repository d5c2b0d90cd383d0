#pragma once

#include "platform/report/Document.h"

namespace report {

// Where the next band goes: the current page, column and height left, and the placing itself.
// Column bands are one column wide and fill the left column, then the next; full-width bands start
// below the tallest column.
class PageFlow {
public:
    PageFlow(Document& document, const PageSetup& setup, Length footerReserve);

    bool hasPage() const { return !document_.pages.empty(); }
    int pageNumber() const { return int(document_.pages.size()); }
    Page& page() { return document_.pages.back(); }

    void beginPage();
    bool hasNextColumn() const { return column_ + 1 < columns(); }
    void nextColumn();

    QPointF origin(bool fullWidth) const;
    Length space(bool fullWidth) const;
    // Space a band would have on a fresh page, below the page header and, for column bands, the
    // column header.
    Length emptySpace(bool fullWidth, Length pageHeader, Length columnHeader) const;
    // No body band yet in the current column (fullWidth: on the page).
    bool fresh(bool fullWidth) const { return fullWidth ? !pageBody_ : !columnBody_; }
    bool pageHasBody() const { return pageBody_; }

    // Adds a band of that height at origin(fullWidth); cuts it at the footer line if it runs past.
    void place(PlacedBand band, Length height, bool fullWidth, bool body);
    // Page footers go at absolute positions in the reserve below the footer line.
    Length footerTop() const { return footerTop_; }
    void placeFooter(PlacedBand band) { page().bands.push_back(std::move(band)); }

private:
    int columns() const { return std::max(1, setup_.columns); }
    Length columnsBottom() const;

    Document& document_;
    PageSetup setup_;
    Length footerTop_;
    int column_ = 0;
    Length columnTop_ = 0;
    std::vector<Length> y_; // next free position in each column
    bool pageBody_ = false;
    bool columnBody_ = false;
};

} // namespace report
