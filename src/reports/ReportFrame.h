#pragma once

#include "login/LeagueContext.h"
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "reports/PageFrame.h"
#include "reports/WebImages.h"

#include <functional>
#include <vector>

namespace reports {

// The queries of one report: the main one (the report's rows) first, then any others it reads.
struct ReportQueries {
    db::Query& main;
    std::vector<db::Query*> others;
};

// The pictures a report's bands will fetch, read from its opened main query (and whatever else the form
// has opened) before layout. The locations are the ones the bands will ask for, built with images.
using PictureDeclaration = std::function<WebPictures(const db::Query& main, const WebImages& images)>;

// One picture per row of rows, at the location images gives for the row's code in field (none when rows
// has no such field), e.g. picturesOfRows(rows, "CodigoEquipo", images, &WebImages::teamLogo).
WebPictures picturesOfRows(const db::Query& rows, const QString& field, const WebImages& images,
                           QString (WebImages::*location)(const QString& code) const,
                           net::ImageKind kind = net::ImageKind::Jpeg);

// A picture each row shows: the code in field at the location images gives for it, e.g.
// {"Cod_Jugador", &WebImages::playerPhoto}.
struct RowPicture {
    QString field;
    QString (WebImages::*location)(const QString& code) const = nullptr;
    net::ImageKind kind = net::ImageKind::Jpeg;
};
using RowPictures = std::vector<RowPicture>;

// The pictures the rows show, read from the start of rows, which is left at its start again.
WebPictures picturesOfRows(report::Cursor& rows, const RowPictures& shown, const WebImages& images);
// A declaration of the pictures each row of the main query shows.
PictureDeclaration picturesOfEachRow(RowPictures shown);

// What every report form shares: the league it prints for, the common page header and footer built on
// it, the image fetches, and the calling sequence of a report.
class ReportFrame {
public:
    explicit ReportFrame(login::LeagueContext league);

    const login::LeagueContext& league() const { return league_; }

    // The pictures of the current run: copies share one cache, which run() empties as it starts. Take
    // it while building the definition.
    WebImages images() const;
    // The common header; the team logos it fetches from the records are declared to the run by itself.
    report::Band pageHeader(const report::PageSetup& page, const HeaderOptions& options = {}) const;
    report::Band pageFooter(const report::PageSetup& page, const FooterOptions& options = {}) const;

    // Binds every query to the league connection, closes the main query, lets setParameters set its
    // parameters (or rebuild its SQL from its fragments), opens it, builds the definition and fetches,
    // in parallel, the silhouette, the league logo, the header's team logos and the pictures that
    // `pictures` declares; then lays the definition out over the rows, taking those pictures from the
    // cache (a picture nobody declared is fetched when a band first asks for it). The main query is
    // closed afterwards, also on an error, which propagates to the caller. No timer touches the
    // connections meanwhile.
    report::Document run(const ReportQueries& queries, const std::function<void(db::Query&)>& setParameters,
                         const std::function<report::ReportDefinition()>& definition,
                         const PictureDeclaration& pictures = {}) const;

    // Lays out the definition over rows read beforehand (by a computation, inside its own transaction),
    // with the pictures fetched first as above: the league logo, the header's team logos and `shown`.
    report::Document run(report::Cursor& rows, const std::function<report::ReportDefinition()>& definition,
                         const RowPictures& shown = {}) const;

    report::LayoutOptions layout; // tests fix the print time here
    // EveryCall: one request per band as without the cache, for tests and benchmarks that compare.
    WebImages::Fetching fetching = WebImages::Fetching::Cached;
    // False: the pictures a report declares are left for its bands to ask for one at a time, as before
    // reports declared them; for benchmarks that compare.
    bool prefetchDeclared = true;

private:
    report::LayoutOptions layoutOptions() const;
    // Fetches, in parallel, the league logo, the header's team logos (ofRows gives those of the rows)
    // and the declared pictures. Only for a report with rows: an empty one needs none.
    void prefetch(const std::function<WebPictures(const RowPictures&)>& ofRows,
                  const WebPictures& declared) const;

    login::LeagueContext league_;
    WebImages images_;                     // the cached ones
    mutable QStringList headerTeamFields_; // fields whose team logos the built headers fetch
};

} // namespace reports
