// The common page header and footer with their per-form options, and the calling sequence of a report.
#include "platform/db/WorkInProgress.h"
#include "platform/report/TextDump.h"
#include "reports/Artwork.h"
#include "reports/ReportFrame.h"
#include "support/Services.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using report::mm;
using reports::FooterOptions;
using reports::HeaderImage;
using reports::HeaderOptions;

namespace {

// Every layout gets this time, so each footer line ends in the same "06/05/2024\t21:07:03", day
// before month.
const QDateTime PrintedAt(QDate(2024, 5, 6), QTime(21, 7, 3));

// Served: the league logo 01.png (20x10), team 05.jpg (30x15) and the silhouette (7x9).
class Frame : public testing::Test {
protected:
    static void SetUpTestSuite() {
        web = new WebFolder("reports-frame");
        web->write("imagenes/LOGOS_LIGAS/01.png", encodedImage({20, 10}, "PNG"));
        web->write("imagenes/FotoSilueta.jpg", encodedImage({7, 9}, "JPEG"));
        web->write("imagenes/equipos/05.jpg", encodedImage({30, 15}, "JPEG"));
    }
    static void TearDownTestSuite() { delete web; }

    // Only the base varies. The team folder, league code "01" and a two-second time-out are fixed,
    // so the league logo resolves to LOGOS_LIGAS/01.png, served at 20x10.
    static reports::WebImages images(const QString& base) {
        return reports::WebImages(base, "/imagenes/equipos/", "01", 2s);
    }

    // One team a page under the header and footer given.
    static report::Document teams(const report::Band& header, const report::Band& footer,
                                  const QStringList& codes) {
        report::ReportDefinition r;
        r.pageHeader = header;
        r.pageFooters = {footer};
        // A detail this tall leaves room for one record a page, which the page-count assertions
        // rely on: two codes give two pages, each with its own header.
        r.detail.height = mm(200);
        r.detail.elements = {report::fieldText("equipo", QRectF(0, 0, mm(40), mm(6)), "CodigoEquipo")};
        std::vector<QVariantList> rows;
        for (const QString& c : codes)
            rows.push_back({c});
        report::MemoryCursor cursor({"CodigoEquipo"}, std::move(rows));
        return report::layoutReport(r, cursor, {nullptr, PrintedAt, {}});
    }

    // Text items are skipped and image items kept in band order, so an empty result means the band
    // placed no picture at all, as with a hidden image or a missing silhouette.
    static std::vector<QSize> imageSizes(const report::PlacedBand& band) {
        std::vector<QSize> sizes;
        for (const report::Item& item : band.items)
            if (const auto* i = std::get_if<report::ImageItem>(&item))
                sizes.push_back(i->image.size());
        return sizes;
    }

    // Created once in SetUpTestSuite and deleted in TearDownTestSuite, so every test of the suite
    // reads the same served files.
    static inline WebFolder* web = nullptr;
};

TEST_F(Frame, HeaderVariationsFetchTheirPicturesOnEveryPage) {
    const report::PageSetup page;
    const QSize league(20, 10), team(30, 15), silhouette(7, 9);
    const HeaderImage teamLogo{HeaderImage::TeamLogo, "QRImageLogoEquipo"};
    // The mark is built in, not fetched, so the case whose base ends in "/nada" still shows it at
    // this size.
    const QSize mark =
        reports::artwork::mark().size().scaled(295, 236, Qt::KeepAspectRatio); // 300 dpi of the box
    // Each case changes default options. In the team-logo case, page 1's record "05" gets the
    // served 30x15 logo and page 2's "09" has none served, so it gets the 7x9 silhouette; the
    // league logo stays beside it on both pages.
    const struct {
        const char* what;
        QString base;
        std::function<void(HeaderOptions&)> change; // of the common header
        QStringList texts;                          // of the header, page 1
        std::vector<std::vector<QSize>> pictures;   // of the header, page by page
    } cases[] = {
        {"common, with a subtitle",
         web->url(),
         [](HeaderOptions& o) {
             o.subtitles = {{"QRLabel1", "Standing"}};
         },
         {"Liga Uno", "Standing"},
         {{league}, {league}}},
        {"team logo from each page's record",
         web->url(),
         [&](HeaderOptions& o) { o.left = teamLogo; },
         {"Liga Uno"},
         {{team, league}, {silhouette, league}}},
        {"fixed mark, nothing fetched",
         web->url() + "/nada",
         [](HeaderOptions& o) {
             o.right = HeaderImage{HeaderImage::Mark, "QRImage1"};
         },
         {"Liga Uno"},
         {{mark}, {mark}}},
        {"logo fetched into a hidden picture",
         web->url(),
         [](HeaderOptions& o) { o.right->visible = false; },
         {"Liga Uno"},
         {{}, {}}},
        {"extra Powered By",
         web->url(),
         [](HeaderOptions& o) { o.poweredBy = true; },
         {"Liga Uno", "Powered By KELMARO"},
         {{league}, {league}}},
        {"no silhouette either: no pictures, the report goes on",
         web->url() + "/nada",
         [&](HeaderOptions& o) { o.left = teamLogo; },
         {"Liga Uno"},
         {{}, {}}},
    };
    for (const auto& c : cases) {
        HeaderOptions options;
        c.change(options);
        // The header band is built once per case, yet the expected pictures differ by page, so its
        // pictures are fetched while each page prints, from that page's record.
        const report::Band header = reports::pageHeader(page, "Liga Uno", images(c.base), options);
        const report::Document d = teams(header, reports::pageFooter(page, {}), {"05", "09"});
        ASSERT_EQ(d.pages.size(), 2u) << c.what;
        // Only the leading texts are compared, so whatever the header prints after them is not
        // checked here.
        EXPECT_EQ(report::pageTexts(d.pages[0]).mid(0, c.texts.size()), c.texts) << c.what;
        for (size_t p = 0; p < d.pages.size(); ++p)
            EXPECT_EQ(imageSizes(d.pages[p].bands.front()), c.pictures[p]) << c.what << ", page " << p + 1;
    }
}

TEST_F(Frame, FooterVariations) {
    const report::PageSetup page;
    const QString contact = "Tel. 555-0101 - www.kelmaro.test";
    const struct {
        const char* what;
        std::function<void(FooterOptions&)> change; // of the common footer
        QString contact;
        QString line;
        size_t pictures;
    } cases[] = {
        {"common", [](FooterOptions&) {}, contact,
         "Pag.No.\t1\tPowered By KELMARO  Tel. 555-0101 - www.kelmaro.test\t06/05/2024\t21:07:03", 0},
        {"contact line without web address", [](FooterOptions& o) { o.webAddress = false; }, contact,
         "Pag.No.\t1\tPowered By KELMARO  Tel. 555-0101\t06/05/2024\t21:07:03", 0},
        {"Powered By line only", [](FooterOptions& o) { o.pageNumber = o.dateTime = o.webAddress = false; },
         contact, "Powered By KELMARO  Tel. 555-0101", 0},
        {"plus fixed mark", [](FooterOptions& o) { o.mark = true; }, "",
         "Pag.No.\t1\tPowered By KELMARO\t06/05/2024\t21:07:03", 1},
    };
    for (const auto& c : cases) {
        FooterOptions options;
        c.change(options);
        const report::Band header = reports::pageHeader(page, "Liga Uno", images(web->url()));
        const report::Document d = teams(header, reports::pageFooter(page, c.contact, options), {"05"});
        ASSERT_EQ(d.pages.size(), 1u) << c.what;
        // The footer prints last, so the page's last line is the footer line.
        EXPECT_EQ(report::pageLines(d.pages[0]).last(), c.line) << c.what;
        // bands.back() is taken as the page footer; only the mark case should place a picture
        // there.
        EXPECT_EQ(imageSizes(d.pages[0].bands.back()).size(), c.pictures) << c.what;
    }
}

TEST(ContactLine, WithoutWebAddressKeepsTheRest) {
    // The address is removed with the separator joining it, " - " or " | ", for both http and
    // https. A line made only of an address becomes empty, and a line without one is unchanged.
    const std::pair<QString, QString> cases[] = {
        {"Tel. 555-0101 - www.kelmaro.test - info@kelmaro.test", "Tel. 555-0101 - info@kelmaro.test"},
        {"https://kelmaro.test | 555-0101", "555-0101"},
        {"http://kelmaro.test", ""},
        {"Tel. 555-0101", "Tel. 555-0101"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(reports::withoutWebAddress(line), expected) << line.toStdString();
}

TEST_F(Frame, RunBindsSetsOpensLaysOutAndClosesTheMainQuery) {
    // Three leagues are inserted; the :Xtope parameter set below keeps 01 and 02 and leaves out
    // GHI.
    testsupport::ScratchDatabase league("reports", {"db/league.sql"});
    league.exec("INSERT INTO Ligas_Liga VALUES ('01','ABC'),('02','DEF'),('03','GHI');");
    db::Connection connection("LIGA_CONNETION");
    connection.setSettings(league.settings());
    login::LeagueContext context;
    context.connection = &connection;
    context.nombreLiga = "Liga Uno";
    context.imagenesWEB = "/imagenes/equipos/";
    context.codigoLiga = "01";
    context.settings.webBaseUrl = web->url();
    context.settings.contactLine = "Tel. 555-0101";

    // Only main is opened and laid out; other only has to come out bound to the league's
    // connection, which is checked after the run.
    db::Query main("QryLigas"), other("QryOtra");
    main.setSql({"SELECT CodigoLiga, Iniciales FROM Ligas_Liga", "WHERE CodigoLiga <= :Xtope",
                 "ORDER BY CodigoLiga"});
    reports::ReportFrame frame(context);
    frame.layout.printedAt = PrintedAt;
    bool openWhileLaidOut = false, heldOff = false;
    // run calls this lambda itself, so the two flags record the state inside run: the query
    // already open and the work-in-progress guard active.
    const auto definition = [&] {
        openWhileLaidOut = main.isOpen();
        heldOff = db::WorkInProgress::active(); // no keep-alive tick while the report is prepared
        report::ReportDefinition r;
        r.pageHeader = frame.pageHeader(r.page);
        r.pageFooters = {frame.pageFooter(r.page)};
        r.detail.height = mm(6);
        r.detail.elements = {report::fieldText("codigo", QRectF(0, 0, mm(20), mm(5)), "CodigoLiga"),
                             report::fieldText("iniciales", QRectF(mm(20), 0, mm(20), mm(5)), "Iniciales")};
        return r;
    };
    // Parameters are set through this callback, so the value is in place before run opens the
    // query.
    const auto upTo02 = [](db::Query& q) { q.setParam("Xtope", "02"); };
    // After run the query must be closed, the guard released, and both queries bound to the
    // context's connection.
    const report::Document d = frame.run({main, {&other}}, upTo02, definition);

    EXPECT_TRUE(openWhileLaidOut);
    EXPECT_TRUE(heldOff);
    EXPECT_FALSE(db::WorkInProgress::active());
    EXPECT_FALSE(main.isOpen());
    EXPECT_EQ(main.connection(), &connection);
    EXPECT_EQ(other.connection(), &connection);
    ASSERT_EQ(d.pages.size(), 1u);
    // Header line, two detail rows and the footer. The contact "Tel. 555-0101" has no web address
    // to remove.
    EXPECT_EQ(report::pageLines(d.pages[0]),
              (QStringList{"Liga Uno", "01\tABC", "02\tDEF",
                           "Pag.No.\t1\tPowered By KELMARO  Tel. 555-0101\t06/05/2024\t21:07:03"}));
    // The default header places only the league logo, fetched from the context's webBaseUrl.
    EXPECT_EQ(imageSizes(d.pages[0].bands.front()), std::vector<QSize>{QSize(20, 10)});

    // An error while the report is prepared still closes the query, and reaches the caller's guard.
    const auto failing = [&]() -> report::ReportDefinition { throw std::runtime_error("definicion"); };
    // The exception passes through run unchanged, yet the checks below show the query closed and
    // the guard released on that path too.
    EXPECT_THROW(frame.run({main, {}}, upTo02, failing), std::runtime_error);
    EXPECT_FALSE(main.isOpen());
    EXPECT_FALSE(db::WorkInProgress::active());
}

// Subtitles print in maroon or red, 12 to 16 pt, whatever size a form asks for.
TEST_F(Frame, SubtitlesAreMaroonOrRedBetween12And16Points) {
    reports::HeaderOptions o;
    // Asked sizes 10, 14 and 20 come out as 12, 14 and 16. Colour defaults to maroon (128, 0, 0)
    // unless Subtitle::Red is given.
    o.subtitles = {{"a", "A", 10}, {"b", "B", 14, reports::Subtitle::Red}, {"c", "C", 20}};
    report::Band band = reports::pageHeader(report::PageSetup{}, "Liga", images(web->url()), o);
    const std::tuple<const char*, double, QColor> expected[] = {
        {"a", 12, QColor(128, 0, 0)}, {"b", 14, QColor(Qt::red)}, {"c", 16, QColor(128, 0, 0)}};
    for (const auto& [name, size, color] : expected) {
        const report::Element* e = band.element(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->font.pointSize, size) << name;
        EXPECT_EQ(e->color, color) << name;
    }
}

} // namespace
