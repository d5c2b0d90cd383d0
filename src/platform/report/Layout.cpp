/*
 * Lays a report definition out into a Document by walking the cursor once. For each record,
 * ReportRun compares the group keys with the previous record's. It prints footers for the changed
 * groups, reading the previous record through lookback, then headers from the outermost changed
 * group inward, then the detail. printBand runs each band's callbacks, fit test, totals, rendering
 * and placement through PageFlow, and page or column breaks reprint the page, column and open
 * group headers. Page-count markers are recorded while bands are placed and are filled in once the
 * last page is done.
 */
#include "platform/report/Layout.h"

#include "platform/jobs/Progress.h"
#include "platform/report/BandRenderer.h"
#include "platform/report/PageFlow.h"

#include <algorithm>

namespace report {

namespace {

bool isTotal(const Element& e) {
    return e.kind == ElementKind::Count || e.kind == ElementKind::Sum;
}

// Adds up the heights of the enabled page footers; the total is given to PageFlow as the room kept
// for footers.
Length footerReserve(const ReportDefinition& r) {
    Length sum = 0;
    for (const Band& b : r.pageFooters)
        if (b.enabled)
            sum += b.height;
    return sum;
}

// One run of a report: the band sequence over the records, page breaks, events and totals.
class ReportRun {
public:
    ReportRun(const ReportDefinition& definition, Cursor& data, const TextMeasurer& measurer,
              QDateTime printedAt, std::function<void()> beforeBand)
        : report_(definition), cursor_(data), record_(cursor_), renderer_(measurer, printedAt),
          beforeBand_(std::move(beforeBand)) {
        document_.title = report_.title;
        document_.pageSize = report_.page.pageSize();
        document_.printedAt = printedAt;
    }

    Document run();

private:
    // Where a band goes: in the column or full width, in the flow (fit test, may break) or at the top
    // of a fresh page or column (placed as is, not counted as content).
    enum class Placement { Column, FullWidth, ColumnTop, PageTop };

    void printRecord(std::vector<QVariant>& previousKeys, bool firstRecord);
    void printFooters(size_t from);
    void printHeaders(size_t from);
    void printBand(Band& band, BandKind kind, Placement placement, Length keepExtra = 0);
    void makeRoom(Length need, Length height, bool fullWidth);
    void advance(bool fullWidth);
    void startPage();
    void finishPage(bool last);
    void accumulateTotals();
    void resetTotals(Band& band);
    void notePageCounts(const std::vector<size_t>& items);
    int upcomingPage() const { return flow_->hasPage() ? flow_->pageNumber() : flow_->pageNumber() + 1; }
    // The number the page shows: counted from the last restart of the numbering.
    int shownPage() const { return flow_->pageNumber() - numberingStarts_.back(); }
    Length heightOf(const std::optional<Band>& band) const;
    void fillPageCounts();

    ReportDefinition report_;
    LookbackCursor cursor_;
    CursorRecord record_;
    BandRenderer renderer_;
    std::function<void()> beforeBand_;
    Document document_;
    std::optional<PageFlow> flow_;
    std::vector<bool> open_; // group headers printed and their footers not yet
    struct PageCountSlot {
        size_t page, band, item;
    };
    std::vector<PageCountSlot> pageCounts_;
    std::vector<int> numberingStarts_{0}; // document page indexes where the numbering began again
};

Document ReportRun::run() {
    if (report_.onStart)
        report_.onStart(report_);
    // The flow is built after onStart, so changes that callback makes to the page setup or the
    // page footers are taken into account.
    flow_.emplace(document_, report_.page, footerReserve(report_));
    open_.assign(report_.groups.size(), false);

    // With no records, the document has no pages: no headers, summary or footers are printed.
    cursor_.first();
    if (cursor_.eof())
        return std::move(document_);
    std::vector<QVariant> keys;
    for (bool first = true; !cursor_.eof(); first = false) {
        // A job that is cancelled stops here: its pages would be thrown away.
        jobs::current().checkCancelled();
        printRecord(keys, first);
        cursor_.next();
    }
    // Once the loop ends the cursor is at eof, so the last footers and the summary read the last
    // record through lookback.
    record_.setLookback(true);
    printFooters(0);
    if (report_.summary)
        printBand(*report_.summary, BandKind::Summary, Placement::FullWidth);
    // finishPage(true) is where lastPageFooter decides whether the last page gets its footers.
    if (flow_->hasPage())
        finishPage(true);
    fillPageCounts();
    return std::move(document_);
}

void ReportRun::printRecord(std::vector<QVariant>& previousKeys, bool firstRecord) {
    std::vector<QVariant> keys;
    for (const Group& g : report_.groups)
        keys.push_back(g.key ? g.key(record_) : QVariant());
    // changed ends as the index of the outermost group whose key differs, and every group inside
    // it counts as changed too. Example: keys (A,1) then (A,2) give 1, so only group 1's footer
    // and header print. When nothing changed it equals keys.size(), and no footers or headers
    // print.
    size_t changed = 0;
    if (!firstRecord)
        while (changed < keys.size() && keys[changed] == previousKeys[changed])
            ++changed;
    if (!firstRecord && changed < keys.size()) {
        record_.setLookback(true);
        printFooters(changed);
        record_.setLookback(false);
    }
    printHeaders(changed);
    printBand(report_.detail, BandKind::Detail, Placement::Column);
    previousKeys = std::move(keys);
}

void ReportRun::printFooters(size_t from) {
    // Footers print innermost first, down to and including from.
    for (size_t g = report_.groups.size(); g-- > from;) {
        if (report_.groups[g].footer)
            printBand(*report_.groups[g].footer, BandKind::GroupFooter, Placement::Column);
        open_[g] = false;
    }
}

void ReportRun::printHeaders(size_t from) {
    const size_t n = report_.groups.size();
    // These groups are marked closed first, so a break while their new headers print does not
    // reprint a header of the old group.
    for (size_t g = from; g < n; ++g)
        open_[g] = false;
    bool newPage = false;
    bool restart = false;
    for (size_t g = from; g < n; ++g) {
        newPage = newPage || report_.groups[g].newPageOnChange;
        restart = restart || report_.groups[g].restartPageNumbers;
    }
    // The break is made only when the open page already holds body content, so a group starting at
    // the top of a fresh page does not leave a blank page behind.
    if ((newPage || restart) && flow_->hasPage() && flow_->pageHasBody()) {
        finishPage(false);
        // After finishPage, pageNumber still counts the finished pages, which is the 0-based index
        // of the page about to start. Example: after 3 pages it pushes 3, and the next page shows
        // 4 − 3 = 1.
        if (restart)
            numberingStarts_.push_back(flow_->pageNumber());
        startPage();
    }
    for (size_t g = from; g < n; ++g) {
        // The bands a header keeps with: following headers while each keeps with its next, then the
        // first detail.
        Length extra = 0;
        if (report_.groups[g].header.keepWithNext) {
            size_t k = g + 1;
            for (; k < n; ++k) {
                const Band& next = report_.groups[k].header;
                if (next.enabled)
                    extra += renderer_.height(next, record_);
                if (!next.keepWithNext)
                    break;
            }
            // k reaches n only when every following header kept with its next, or no header
            // follows, so the first detail is kept with them as well.
            if (k == n && report_.detail.enabled)
                extra += renderer_.height(report_.detail, record_);
        }
        // A whole group that fits on a fresh page does not start at the bottom of this one.
        if (const auto& together = report_.groups[g].keepTogether) {
            const Length rest = together(record_);
            const Length page =
                flow_->emptySpace(false, heightOf(report_.pageHeader), heightOf(report_.columnHeader));
            // keepTogether is honoured only when the header plus the rest fits on an empty page; a
            // taller group starts where it is. extra takes the larger of the two demands.
            if (renderer_.height(report_.groups[g].header, record_) + rest <= page)
                extra = std::max(extra, rest);
        }
        printBand(report_.groups[g].header, BandKind::GroupHeader, Placement::Column, extra);
        open_[g] = true;
    }
}

void ReportRun::printBand(Band& band, BandKind kind, Placement placement, Length keepExtra) {
    if (!band.enabled)
        return;
    // The event gets the 1-based page the band will land on: the open page, or the next one when
    // none is open.
    BandEvent event{report_, band, record_, upcomingPage()};
    if (beforeBand_)
        beforeBand_();
    if (band.beforePrint)
        band.beforePrint(event);
    // A suppressed band still gets afterPrint, with printed false. It takes no space, and its
    // totals are not reset.
    if (!event.print) {
        event.printed = false;
        if (band.afterPrint)
            band.afterPrint(event);
        return;
    }
    // PageTop and ColumnTop bands skip the fit test and are placed at the current position of a
    // page or column just begun.
    const bool fullWidth = placement == Placement::FullWidth || placement == Placement::PageTop;
    const bool inFlow = placement == Placement::Column || placement == Placement::FullWidth;
    const Length height = renderer_.height(band, record_);
    if (inFlow) {
        if (!flow_->hasPage())
            startPage();
        makeRoom(height + keepExtra, height, fullWidth);
    }
    // Totals grow before rendering, so the detail band's own Count and Sum already include its
    // record.
    if (kind == BandKind::Detail)
        accumulateTotals();
    auto out = renderer_.render(band, record_, flow_->origin(fullWidth), shownPage());
    // Page counts are noted before place, because notePageCounts takes the page's current band
    // count as the index this band is about to get.
    notePageCounts(out.pageCountItems);
    flow_->place(PlacedBand{kind, band.name, {}, false, std::move(out.items)}, height, fullWidth, inFlow);
    event.printed = true;
    if (band.afterPrint)
        band.afterPrint(event);
    // Totals are reset after afterPrint, so that callback still sees the printed value.
    resetTotals(band);
}

void ReportRun::makeRoom(Length need, Length height, bool fullWidth) {
    if (need <= flow_->space(fullWidth))
        return;
    const Length empty =
        flow_->emptySpace(fullWidth, heightOf(report_.pageHeader), heightOf(report_.columnHeader));
    // The band plus what it keeps with fits on an empty column or page, so the break is made now.
    if (need <= empty) {
        advance(fullWidth);
        return;
    }
    // Too tall to keep together: the band alone moves if it fits on a fresh column, and one taller
    // than that starts on a fresh column and is cut there.
    if (height > flow_->space(fullWidth) && (height <= empty || !flow_->fresh(fullWidth)))
        advance(fullWidth);
}

void ReportRun::advance(bool fullWidth) {
    // A column band moves to the next column when there is one. Full-width bands, or a band in the
    // last column, start a new page.
    if (!fullWidth && flow_->hasNextColumn()) {
        flow_->nextColumn();
        if (report_.columnHeader)
            printBand(*report_.columnHeader, BandKind::ColumnHeader, Placement::ColumnTop);
        return;
    }
    finishPage(false);
    startPage();
}

void ReportRun::startPage() {
    flow_->beginPage();
    // The page header is left off page 1 unless firstPageHeader is set.
    if (report_.pageHeader && (flow_->pageNumber() > 1 || report_.firstPageHeader))
        printBand(*report_.pageHeader, BandKind::PageHeader, Placement::PageTop);
    if (report_.columnHeader)
        printBand(*report_.columnHeader, BandKind::ColumnHeader, Placement::ColumnTop);
    // Only open groups whose reprintOnNewPage is set get their header again.
    for (size_t g = 0; g < report_.groups.size(); ++g)
        if (open_[g] && report_.groups[g].reprintOnNewPage)
            printBand(report_.groups[g].header, BandKind::GroupHeader, Placement::ColumnTop);
}

void ReportRun::finishPage(bool last) {
    // When lastPageFooter is false, the last page gets no footers at all.
    if (last && !report_.lastPageFooter)
        return;
    // Footers stack downward from footerTop in definition order. A disabled footer takes no room,
    // but a suppressed one still advances y by its height.
    Length y = flow_->footerTop();
    for (Band& band : report_.pageFooters) {
        if (!band.enabled)
            continue;
        BandEvent event{report_, band, record_, flow_->pageNumber()};
        if (beforeBand_)
            beforeBand_();
        if (band.beforePrint)
            band.beforePrint(event);
        event.printed = event.print;
        if (event.print) {
            auto out = renderer_.render(band, record_, {report_.page.margins.left, y}, shownPage());
            notePageCounts(out.pageCountItems);
            flow_->placeFooter(
                PlacedBand{BandKind::PageFooter, band.name,
                           QRectF(report_.page.margins.left, y, report_.page.contentWidth(), band.height),
                           false, std::move(out.items)});
        }
        if (band.afterPrint)
            band.afterPrint(event);
        if (event.printed)
            resetTotals(band);
        y += band.height;
    }
}

void ReportRun::accumulateTotals() {
    for (Band* band : report_.bands())
        for (Element& e : band->elements) {
            if (e.kind == ElementKind::Count)
                e.total += 1;
            else if (e.kind == ElementKind::Sum)
                e.total += record_.value(e.field).toDouble();
        }
}

void ReportRun::resetTotals(Band& band) {
    for (Element& e : band.elements)
        if (isTotal(e) && e.resetAfterPrint)
            e.total = 0;
}

// Page numbers "of m" are filled in once the page count is known; items of the band about to be placed.
void ReportRun::notePageCounts(const std::vector<size_t>& items) {
    // Page indexes are 0-based, so the slot uses pageNumber − 1.
    for (size_t item : items)
        pageCounts_.push_back({size_t(flow_->pageNumber() - 1), flow_->page().bands.size(), item});
}

Length ReportRun::heightOf(const std::optional<Band>& band) const {
    return band && band->enabled ? band->height : 0;
}

// The count of a page is that of the pages numbered with it, from the restart before it to the next one.
void ReportRun::fillPageCounts() {
    for (const PageCountSlot& slot : pageCounts_) {
        // upper_bound finds the first restart after this page, and the entry before it is where
        // this page's numbering began. Example: starts {0,3} over 5 pages give page index 1 a
        // count of 3 − 0 = 3, and page index 4 a count of 5 − 3 = 2.
        const auto next = std::upper_bound(numberingStarts_.begin(), numberingStarts_.end(), int(slot.page));
        const int end = next == numberingStarts_.end() ? int(document_.pages.size()) : *next;
        const QString count = QString::number(end - *std::prev(next));
        auto& text = std::get<TextItem>(document_.pages[slot.page].bands[slot.band].items[slot.item]).text;
        // %1 was already replaced when the band was rendered, so arg fills the remaining %2.
        text = text.arg(count);
    }
}

} // namespace

Document layoutReport(const ReportDefinition& definition, Cursor& data, const LayoutOptions& options) {
    // The Qt measurer is used only when the options give none. It lives until this call returns,
    // and the run is finished before then.
    QtTextMeasurer qtMeasurer;
    ReportRun run(definition, data, options.measurer ? *options.measurer : qtMeasurer,
                  options.printedAt.isValid() ? options.printedAt : QDateTime::currentDateTime(),
                  options.beforeBand);
    return run.run();
}

} // namespace report
