#include "reports/ReportFrame.h"

#include "platform/db/WorkInProgress.h"

namespace reports {

WebImages ReportFrame::images() const {
    return WebImages(league_.settings, league_.imagenesWEB, league_.codigoLiga);
}

report::Band ReportFrame::pageHeader(const report::PageSetup& page, const HeaderOptions& options) const {
    return reports::pageHeader(page, league_.nombreLiga, images(), options);
}

report::Band ReportFrame::pageFooter(const report::PageSetup& page, const FooterOptions& options) const {
    return reports::pageFooter(page, league_.settings.contactLine, options);
}

report::Document ReportFrame::run(const ReportQueries& queries,
                                  const std::function<void(db::Query&)>& setParameters,
                                  const std::function<report::ReportDefinition()>& definition) const {
    const db::WorkInProgress busy;
    queries.main.setConnection(league_.connection);
    for (db::Query* q : queries.others)
        q->setConnection(league_.connection);
    queries.main.close();
    struct CloseMain {
        db::Query& query;
        ~CloseMain() { query.close(); }
    } closeMain{queries.main};
    if (setParameters)
        setParameters(queries.main);
    queries.main.open();

    report::QueryCursor rows(queries.main);
    return report::layoutReport(definition(), rows, layout);
}

report::Document ReportFrame::run(report::Cursor& rows,
                                  const std::function<report::ReportDefinition()>& definition) const {
    const db::WorkInProgress busy;
    return report::layoutReport(definition(), rows, layout);
}

} // namespace reports
