/*
 * Hands a report to the window's show function when one is set; otherwise makes the pages on the
 * calling thread and previews them unless there are none.
 */
#include "reports/ShowReport.h"

#include "platform/report/PreviewDialog.h"

namespace reports {

void verPaginas(const ShowReport& show, const QString& page, const login::LeagueContext& league,
                MakePages make) {
    if (show) {
        show(page, league, std::move(make));
        return;
    }
    const report::Document pages = make(league);
    if (!pages.pages.empty())
        report::preview(pages);
}

} // namespace reports
