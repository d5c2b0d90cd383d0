#include "reports/ReportFrame.h"

#include "platform/db/WorkInProgress.h"

namespace reports {

WebPictures picturesOfRows(const db::Query& rows, const QString& field, const WebImages& images,
                           QString (WebImages::*location)(const QString& code) const, net::ImageKind kind) {
    WebPictures pictures;
    if (!rows.hasField(field))
        return pictures;
    pictures.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        pictures.push_back({(images.*location)(rows.value(r, field).toString()), kind});
    return pictures;
}

ReportFrame::ReportFrame(login::LeagueContext league)
    : league_(std::move(league)), images_(league_.settings, league_.imagenesWEB, league_.codigoLiga) {}

WebImages ReportFrame::images() const {
    if (fetching == WebImages::Fetching::EveryCall)
        return WebImages(league_.settings, league_.imagenesWEB, league_.codigoLiga, fetching);
    return images_;
}

report::Band ReportFrame::pageHeader(const report::PageSetup& page, const HeaderOptions& options) const {
    for (const auto& h : {options.left, options.right})
        if (h && h->content == HeaderImage::TeamLogo && !headerTeamFields_.contains(options.teamField))
            headerTeamFields_ << options.teamField;
    return reports::pageHeader(page, league_.nombreLiga, images(), options);
}

report::Band ReportFrame::pageFooter(const report::PageSetup& page, const FooterOptions& options) const {
    return reports::pageFooter(page, league_.settings.contactLine, options);
}

report::Document ReportFrame::run(const ReportQueries& queries,
                                  const std::function<void(db::Query&)>& setParameters,
                                  const std::function<report::ReportDefinition()>& definition,
                                  const PictureDeclaration& pictures) const {
    const db::WorkInProgress busy;
    images_.clear();
    headerTeamFields_.clear();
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

    const report::ReportDefinition laidOut = definition();
    const WebImages web = images();
    if (!queries.main.isEmpty()) {
        // Pictures come from the rows: an empty report needs none.
        WebPictures wanted{{web.leagueLogo(), net::ImageKind::Png}};
        for (const QString& field : headerTeamFields_) {
            const WebPictures logos = picturesOfRows(queries.main, field, web, &WebImages::teamLogoHeader);
            wanted.insert(wanted.end(), logos.begin(), logos.end());
        }
        if (pictures) {
            const WebPictures declared = pictures(queries.main, web);
            wanted.insert(wanted.end(), declared.begin(), declared.end());
        }
        web.prefetch(wanted);
    }
    report::QueryCursor rows(queries.main);
    return report::layoutReport(laidOut, rows, layout);
}

report::Document ReportFrame::run(report::Cursor& rows,
                                  const std::function<report::ReportDefinition()>& definition) const {
    const db::WorkInProgress busy;
    return report::layoutReport(definition(), rows, layout);
}

} // namespace reports
