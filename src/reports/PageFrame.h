#pragma once

// The page header and footer every report shares, with the variations some forms need.

#include "platform/report/Definition.h"
#include "reports/WebImages.h"

#include <optional>
#include <vector>

namespace reports {

// A subtitle under the league name; the form or its caller sets the caption. Subtitles print in maroon
// or red, 12 to 16 pt (a size outside that range is brought into it).
struct Subtitle {
    enum Tinta { Maroon, Red };
    QString name;
    QString text;
    double pointSize = 14;
    Tinta tinta = Maroon;
};

// One picture of the page header and what it shows.
struct HeaderImage {
    enum Content {
        LeagueLogo, // asked for on every page (PNG)
        TeamLogo,   // asked for on every page from the record's team code (JPEG, header form)
        Mark,       // the product mark: nothing is fetched into it
    };
    Content content = LeagueLogo;
    QString name = QStringLiteral("QRImageLogoLiga"); // some forms call it QRImage1
    bool visible = true;                              // a hidden picture is still fetched, as one form does
};

struct HeaderOptions {
    double leagueNameSize = 16; // 24 on the rosters and the structure report
    std::vector<Subtitle> subtitles;
    std::optional<HeaderImage> left;
    std::optional<HeaderImage> right = HeaderImage{};
    QString teamField = QStringLiteral("CodigoEquipo"); // the record's team code, for a TeamLogo
    bool poweredBy = false;                             // an extra "Powered By KELMARO" in the header
    report::Length height = 0;                          // 0: what the common part needs
    report::Length below = 0; // room under the common part for the form's own rows, see rowsTop()
};

struct FooterOptions {
    bool pageNumber = true; // "Pag.No." and the page number at the left
    bool dateTime = true;   // the date and time of printing at the right
    bool webAddress = true; // false: the contact line without its web address
    bool mark = false;      // the product mark beside the date
    report::Length height = report::mm(7);
};

// The colour of the league's name, titles and headings.
inline const QColor Navy(0, 0, 128);

// Element names of the common header and footer, for forms that change them in their callbacks.
inline const QString NombreLiga = QStringLiteral("QR_NombreLiga");
inline const QString PoweredBy = QStringLiteral("QRLabelPoweredBy");
inline const QString PagNo = QStringLiteral("QRLabelPagNo");
inline const QString PageNumber = QStringLiteral("QRSysPagina");
inline const QString PrintDate = QStringLiteral("QRSysFecha");
inline const QString PrintTime = QStringLiteral("QRSysHora");
inline const QString FooterMark = QStringLiteral("QRImageMarca");

// The league name (Arial bold italic navy), the subtitles under it, the pictures at the sides and a
// line along the bottom edge. Its before-print asks images for the league and team logos on every page
// (the run's cache answers after the first time) and never suppresses the band; a form adds its own
// handler with addBeforePrint.
report::Band pageHeader(const report::PageSetup& page, const QString& nombreLiga, const WebImages& images,
                        const HeaderOptions& options = {});

// A line along the top edge; "Pag.No." and the page number, "Powered By KELMARO" and the contact line,
// the date and the time of printing.
report::Band pageFooter(const report::PageSetup& page, const QString& contactLine,
                        const FooterOptions& options = {});

// The contact line with its web addresses (http://..., https://..., www....) and the separators they
// leave dangling taken out.
QString withoutWebAddress(const QString& contactLine);

// Where the room asked for with HeaderOptions::below begins in a header built with those options.
report::Length rowsTop(const report::Band& header, const HeaderOptions& options);

// Runs handler after the band's own before-print (or alone when it has none).
void addBeforePrint(report::Band& band, report::BandHandler handler);

} // namespace reports
