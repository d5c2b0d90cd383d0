#pragma once

#include "login/LeagueChoice.h"
#include "platform/report/Layout.h"
#include "reports/PageFrame.h"
#include "reports/WebImages.h"

#include <functional>
#include <vector>

class TDMtablas;

namespace reports {

// How a run shows its pages while the main query is still open: the GUI passes report::preview;
// kelmaro-cli and tests pass nothing and use the pages the run returns.
using ShowPages = std::function<void(const report::Document&)>;

// The queries of one report: the main one (the report's rows) first, then any others it reads.
struct ReportQueries {
    db::Query& main;
    std::vector<db::Query*> others;
};

// What every report form shares: the league values its caller copies in, the common page header
// and footer built on them, the image fetches, and the calling sequence of a report command.
class ReportFrame {
public:
    explicit ReportFrame(TDMtablas& dm) : dm_(dm) {}

    // Copied in by the caller before each run; they stay until the next one.
    QString XimagenesWEB; // the league's image folder, begins and ends with "/"
    QString XnombreLiga;  // caption of QR_NombreLiga
    QString codigoLiga;   // the league logo's file name
    void copyLeague(const login::Encabezado& league);

    WebImages images() const;
    report::Band pageHeader(const report::PageSetup& page, const HeaderOptions& options = {}) const;
    report::Band pageFooter(const report::PageSetup& page, const FooterOptions& options = {}) const;

    // Binds every query to LIGA_CONNETION, closes the main query, lets setParameters set its
    // parameters (or rebuild its SQL from its fragments), opens it, lays out the definition that
    // `definition` builds over its rows, shows the pages (when there are any) and closes the main query
    // once show returns.
    // Errors of the queries propagate to the caller's guard; the main query is closed either way.
    report::Document run(const ReportQueries& queries, const std::function<void(db::Query&)>& setParameters,
                         const std::function<report::ReportDefinition()>& definition,
                         const ShowPages& show = {}) const;

    report::LayoutOptions layout; // tests fix the print time here

private:
    TDMtablas& dm_;
};

} // namespace reports
