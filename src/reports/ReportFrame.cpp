/*
 * Builds a league's report documents: picture locations read from row fields, the common header
 * and footer, and run, which resets the per-run image cache, opens the rows, prefetches pictures
 * in parallel and then lays the definition out. pageHeader records the team fields its logos come
 * from in headerTeamFields_, and prefetch reads them. run clears that list before calling the
 * definition, so headers must be built inside the definition callback for their logos to be
 * prefetched. images() hands out copies sharing one cache unless fetching is EveryCall.
 */
#include "reports/ReportFrame.h"

#include "platform/db/WorkInProgress.h"
#include "platform/jobs/Progress.h"

namespace reports {

WebPictures picturesOfRows(const db::Query& rows, const QString& field, const WebImages& images,
                           QString (WebImages::*location)(const QString& code) const, net::ImageKind kind) {
    WebPictures pictures;
    // No such field yields an empty list rather than an error.
    if (!rows.hasField(field))
        return pictures;
    pictures.reserve(rows.recordCount());
    // One picture per row in row order, read by index: three rows with codes give three pictures.
    for (int r = 0; r < rows.recordCount(); ++r)
        pictures.push_back({(images.*location)(rows.value(r, field).toString()), kind});
    return pictures;
}

WebPictures picturesOfRows(report::Cursor& rows, const RowPictures& shown, const WebImages& images) {
    WebPictures pictures;
    // Only pictures whose field the cursor has, matched case-insensitively, are kept; the others
    // are skipped without error.
    std::vector<const RowPicture*> present;
    for (const RowPicture& p : shown)
        if (rows.fields().contains(p.field, Qt::CaseInsensitive))
            present.push_back(&p);
    if (present.empty())
        return pictures;
    // Row-major order: two rows and two pictures give row 1 picture 1, row 1 picture 2, row 2
    // picture 1, row 2 picture 2.
    for (rows.first(); !rows.eof(); rows.next())
        for (const RowPicture* p : present)
            pictures.push_back({(images.*(p->location))(rows.value(p->field).toString()), p->kind});
    // Rewinds so the layout that follows starts at the first row.
    rows.first();
    return pictures;
}

namespace {
// Read by row number: the query's current row (and its scroll events) stay untouched.
WebPictures picturesOfRows(const db::Query& rows, const RowPictures& shown, const WebImages& images) {
    WebPictures pictures;
    for (const RowPicture& p : shown) {
        // Field-major order here: every row's picture for one field, then the next field.
        const WebPictures some = picturesOfRows(rows, p.field, images, p.location, p.kind);
        pictures.insert(pictures.end(), some.begin(), some.end());
    }
    return pictures;
}
} // namespace

PictureDeclaration picturesOfEachRow(RowPictures shown) {
    // The list is moved into the lambda, so the declaration owns it after the caller's vector is
    // gone.
    return [shown = std::move(shown)](const db::Query& main, const WebImages& images) {
        return picturesOfRows(main, shown, images);
    };
}

ReportFrame::ReportFrame(login::LeagueContext league)
    : league_(std::move(league)), images_(league_.settings, league_.imagenesWEB, league_.codigoLiga) {}

WebImages ReportFrame::images() const {
    // EveryCall gives a new WebImages with no shared cache, so each of its fetches goes to the
    // server.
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
    // Copies taken earlier share the same state, so they also see the emptied cache.
    images_.clear();
    // Cleared before definition() builds the headers again, so fields from a previous run are not
    // prefetched.
    headerTeamFields_.clear();
    queries.main.setConnection(league_.connection);
    for (db::Query* q : queries.others)
        q->setConnection(league_.connection);
    // Closed first so that setParameters can change parameters or SQL on a closed query.
    queries.main.close();
    // The guard's destructor closes the main query on every exit from run, including exceptions
    // from the definition, the prefetch or the layout.
    struct CloseMain {
        db::Query& query;
        ~CloseMain() { query.close(); }
    } closeMain{queries.main};
    if (setParameters)
        setParameters(queries.main);
    queries.main.open();

    // Built after the query opens and before the prefetch, so the headers it builds have
    // registered their team fields.
    const report::ReportDefinition laidOut = definition();
    if (!queries.main.isEmpty())
        prefetch([&](const RowPictures& shown) { return picturesOfRows(queries.main, shown, images()); },
                 pictures ? pictures(queries.main, images()) : WebPictures{});
    report::QueryCursor rows(queries.main);
    return report::layoutReport(laidOut, rows, layoutOptions());
}

report::Document ReportFrame::run(report::Cursor& rows,
                                  const std::function<report::ReportDefinition()>& definition,
                                  const RowPictures& shown) const {
    const db::WorkInProgress busy;
    images_.clear();
    headerTeamFields_.clear();
    const report::ReportDefinition laidOut = definition();
    // Rewound first; eof right after first means there are no rows, and then nothing is
    // prefetched.
    rows.first();
    if (!rows.eof())
        prefetch([&](const RowPictures& more) { return picturesOfRows(rows, more, images()); },
                 picturesOfRows(rows, shown, images()));
    return report::layoutReport(laidOut, rows, layoutOptions());
}

report::LayoutOptions ReportFrame::layoutOptions() const {
    // The caller's beforeBand is captured by value as also, so replacing it in the copy neither
    // loses it nor calls itself.
    report::LayoutOptions options = layout;
    // A cancelled job stops between bands too: a long layout is no reason to wait.
    options.beforeBand = [also = layout.beforeBand] {
        jobs::current().checkCancelled();
        if (also)
            also();
    };
    return options;
}

void ReportFrame::prefetch(const std::function<WebPictures(const RowPictures&)>& ofRows,
                           const WebPictures& declared) const {
    const WebImages web = images();
    // The league logo is always wanted, whatever the rows hold.
    WebPictures wanted{{web.leagueLogo(), net::ImageKind::Png}};
    RowPictures headerLogos;
    for (const QString& field : headerTeamFields_)
        headerLogos.push_back({field, &WebImages::teamLogoHeader});
    // One header logo per row for each recorded field, at the teamLogoHeader location.
    const WebPictures logos = ofRows(headerLogos);
    wanted.insert(wanted.end(), logos.begin(), logos.end());
    // With prefetchDeclared false, only the league logo and the header logos are prefetched;
    // WebImages::prefetch adds the silhouette in both cases.
    if (prefetchDeclared)
        wanted.insert(wanted.end(), declared.begin(), declared.end());
    web.prefetch(wanted);
}

} // namespace reports
