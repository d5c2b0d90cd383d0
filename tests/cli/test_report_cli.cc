// kelmaro-cli report, end to end through login and the league connection, with reports registered
// here only: the league's member leagues up to --top, one a page.
#include "reports/ReportFrame.h"
#include "reports/ReportTable.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::mm;

namespace {

// Builds a report of two fields per row over the given SQL, with the frame's header and footer.
// The detail band is 200 mm tall, so each row lands on a page of its own, as the tests expect.
report::Document memberLeagues(const login::LeagueContext& league, const league::Seleccion& selection,
                               const QStringList& sql) {
    db::Query query("QryPrueba");
    reports::ReportFrame frame(league);
    query.setSql(sql);
    // The top is padded to two digits, so 2 becomes "02" and matches the two-digit league codes in
    // CodigoLiga <= :Xtope.
    const QString top = QStringLiteral("%1").arg(selection.top, 2, 10, QLatin1Char('0'));
    // Runs the query with a callback that sets its parameter and a callback that builds the
    // layout.
    return frame.run(
        {query, {}}, [&](db::Query& q) { q.setParam("Xtope", top); },
        [&] {
            report::ReportDefinition r;
            reports::HeaderOptions header;
            header.subtitles = {{"QRLabel1", "Hasta la liga " + top}};
            // The frame supplies the league name, page number and contact line seen in the
            // outputs.
            r.pageHeader = frame.pageHeader(r.page, header);
            r.pageFooters = {frame.pageFooter(r.page)};
            r.detail.height = mm(200);
            r.detail.elements = {
                report::fieldText("codigo", QRectF(0, 0, mm(20), mm(5)), "CodigoLiga"),
                report::fieldText("iniciales", QRectF(mm(20), 0, mm(20), mm(5)), "Iniciales")};
            return r;
        });
}

class ReportCli : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Adds member leagues 02 and 03 beside 01 (ABC in the outputs).
        cli_ =
            new CliLeague("INSERT INTO Ligas_Liga VALUES ('02','DEF'),('03','GHI');", "KELMARO_REPORTS_PW");
        QFile ini(cli_->settingsFile);
        ASSERT_TRUE(ini.open(QIODevice::Append));
        // Appends the contact line the footers must show.
        ini.write("[report]\ncontact_line=Tel. 555-0101\n");
        // The test reports use the prueba- prefix, which other report lists skip.
        reports::registerReport("prueba-ligas", {},
                                [](const login::LeagueContext& l, const league::Seleccion& sel) {
                                    return memberLeagues(l, sel,
                                                         {"SELECT CodigoLiga, Iniciales FROM Ligas_Liga",
                                                          "WHERE CodigoLiga <= :Xtope ORDER BY CodigoLiga"});
                                });
        reports::registerReport(
            "prueba-error", {}, [](const login::LeagueContext& l, const league::Seleccion& sel) {
                // Selects a column that does not exist, so the query fails and its error reaches
                // stderr.
                return memberLeagues(l, sel, {"SELECT Nada FROM Ligas_Liga WHERE CodigoLiga <= :Xtope"});
            });
    }
    static void TearDownTestSuite() {
        delete cli_;
        cli_ = nullptr;
    }

    static CliResult report(const QStringList& args) { return cli_->run(QStringList{"report"} + args); }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static inline CliLeague* cli_ = nullptr;
};

TEST_F(ReportCli, TextHasEveryPageSeparatedByAFormFeed) {
    const QString path = cli_->dir.filePath("ligas.txt");
    const CliResult r = report({"prueba-ligas", "--top", "2", "--out", path, "--format", "text"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // --top 2 keeps leagues 01 and 02, one per page, so two pages split by one form feed.
    const QStringList pages = read(path).split('\f');
    ASSERT_EQ(pages.size(), 2);
    const char* const rows[] = {"01\tABC", "02\tDEF"};
    for (int p = 0; p < 2; ++p) {
        const QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4) << pages[p].toStdString();
        EXPECT_EQ(lines.mid(0, 3), (QStringList{"Beta Liga", "Hasta la liga 02", rows[p]}));
        // Page number, then the contact line from the settings; the print time follows and is not
        // compared.
        EXPECT_TRUE(lines[3].startsWith(
            QStringLiteral("Pag.No.\t%1\tPowered By KELMARO  Tel. 555-0101\t").arg(p + 1)))
            << lines[3].toStdString();
    }
}

TEST_F(ReportCli, PdfReadsBackWithPdftotext) {
    const QString path = cli_->dir.filePath("ligas.pdf");
    const CliResult r = report({"prueba-ligas", "--top", "3", "--out", path});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QProcess pdftotext;
    // Needs pdftotext on PATH; -layout keeps the page layout and "-" sends the text to stdout.
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Three pages, and the league name appears once in each header.
    EXPECT_EQ(text.count("Beta Liga"), 3) << text.toStdString();
    for (const char* expected : {"ABC", "DEF", "GHI", "Hasta la liga 03", "Pag.No.", "Powered By KELMARO"})
        EXPECT_TRUE(text.contains(expected)) << expected;
}

TEST_F(ReportCli, BadCommandLinesAreUsageErrors) {
    const QString out = cli_->dir.filePath("x.pdf");
    // Each line breaks one rule: no report name, an unknown report, no --out, a non-numeric or
    // zero --top, an unsupported format, --series with --year, a malformed series or date, an
    // unknown --order or option, built-in reports missing a need, and a two-digit year.
    const QStringList cases[] = {
        {"--out", out},
        {"no-existe", "--out", out},
        {"prueba-ligas", "--top", "2"},
        {"prueba-ligas", "--top", "dos", "--out", out},
        {"prueba-ligas", "--top", "0", "--out", out},
        {"prueba-ligas", "--top", "2", "--out", out, "--format", "xls"},
        {"prueba-ligas", "--top", "2", "--out", out, "--series", "2022-01", "--year", "2022"},
        {"prueba-ligas", "--top", "2", "--out", out, "--series", "2022"},
        {"prueba-ligas", "--top", "2", "--out", out, "--date", "06/05/2024"},
        {"prueba-ligas", "--top", "2", "--out", out, "--order", "edad"},
        {"prueba-ligas", "--top", "2", "--out", out, "--categoria", "1"},
        {"standing-expanded", "--category", "1", "--series", "2022-01", "--out", out},
        {"mvp-day", "--category", "1", "--out", out},
        {"mvp-months", "--out", out},
        {"mvp-months", "--year", "22", "--out", out},
        {"proofing", "--category", "1", "--out", out},
    };
    for (const QStringList& args : cases)
        EXPECT_EQ(report(args).rc, 2) << args.join(QLatin1Char(' ')).toStdString();
    // No usage error creates the output file.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ReportCli, QueryAndFileErrorsFailWithTheirText) {
    // The failing query's message names the missing column and is passed through.
    CliResult r = report({"prueba-error", "--out", cli_->dir.filePath("error.pdf")});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("Nada")) << r.err.toStdString();

    // A category the league does not have.
    r = report(
        {"mvp-day", "--category", "9", "--date", "2022-05-07", "--out", cli_->dir.filePath("mvp.pdf")});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("La categoria 9 no existe en esta liga.")) << r.err.toStdString();

    // The folder does not exist, so the write fails and the error names the file.
    r = report(
        {"prueba-ligas", "--top", "1", "--out", cli_->dir.filePath("sin/carpeta.txt"), "--format", "text"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("carpeta.txt")) << r.err.toStdString();
}

} // namespace
