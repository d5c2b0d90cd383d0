#include "reports/ReportFrame.h"

#include "login/DataModulo.h"

namespace reports {

void ReportFrame::copyLeague(const login::Encabezado& league) {
    XimagenesWEB = league.imagenesWEB;
    XnombreLiga = league.nombreLiga;
    codigoLiga = league.codigoLiga;
}

WebImages ReportFrame::images() const {
    return WebImages(dm_.settings(), XimagenesWEB, codigoLiga);
}

report::Band ReportFrame::pageHeader(const report::PageSetup& page, const HeaderOptions& options) const {
    return reports::pageHeader(page, XnombreLiga, images(), options);
}

report::Band ReportFrame::pageFooter(const report::PageSetup& page, const FooterOptions& options) const {
    return reports::pageFooter(page, dm_.settings().contactLine, options);
}

report::Document ReportFrame::run(const ReportQueries& queries,
                                  const std::function<void(db::Query&)>& setParameters,
                                  const std::function<report::ReportDefinition()>& definition,
                                  const ShowPages& show) const {
    dm_.onLeague(queries.main);
    for (db::Query* q : queries.others)
        dm_.onLeague(*q);
    queries.main.close();
    struct CloseMain {
        db::Query& query;
        ~CloseMain() { query.close(); }
    } closeMain{queries.main};
    if (setParameters)
        setParameters(queries.main);
    queries.main.open();

    report::QueryCursor rows(queries.main);
    report::Document pages = report::layoutReport(definition(), rows, layout);
    if (show && !pages.pages.empty()) // a report of no rows is not shown
        show(pages);
    return pages;
}

} // namespace reports
