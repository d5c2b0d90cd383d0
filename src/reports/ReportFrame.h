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

// What every report form shares: the league it prints for, the common page header and footer built on
// it, the image fetches, and the calling sequence of a report.
class ReportFrame {
public:
    explicit ReportFrame(login::LeagueContext league) : league_(std::move(league)) {}

    const login::LeagueContext& league() const { return league_; }

    WebImages images() const;
    report::Band pageHeader(const report::PageSetup& page, const HeaderOptions& options = {}) const;
    report::Band pageFooter(const report::PageSetup& page, const FooterOptions& options = {}) const;

    // Binds every query to the league connection, closes the main query, lets setParameters set its
    // parameters (or rebuild its SQL from its fragments), opens it, and lays out the definition that
    // `definition` builds over its rows. The main query is closed afterwards, also on an error, which
    // propagates to the caller. No timer touches the connections meanwhile.
    report::Document run(const ReportQueries& queries, const std::function<void(db::Query&)>& setParameters,
                         const std::function<report::ReportDefinition()>& definition) const;

    // Lays out the definition over rows read beforehand (by a computation, inside its own transaction).
    report::Document run(report::Cursor& rows,
                         const std::function<report::ReportDefinition()>& definition) const;

    report::LayoutOptions layout; // tests fix the print time here

private:
    login::LeagueContext league_;
};

} // namespace reports
