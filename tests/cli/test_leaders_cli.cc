// kelmaro-cli report leaders: the leaders of a category by series or by year, end to end.
#include "support/CentralFixture.h"
#include "support/CliRun.h"
#include "support/DocumentReading.h"
#include "support/HitsLeague.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LeadersCli : public testing::Test {
protected:
    // One league seeded with HitsLeague, shared by the suite.
    static void SetUpTestSuite() { cli_ = new CliLeague(HitsLeague, "KELMARO_LEADERS_PW"); }
    static void TearDownTestSuite() {
        delete cli_;
        cli_ = nullptr;
    }

    // Prefixes the report command and the report's name.
    static CliResult leaders(const QStringList& args) {
        return cli_->run(QStringList{"report", "leaders"} + args);
    }
    // The lines of the text output above the page footer.
    static QStringList body(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {"(sin archivo)"};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        // Trims from the end back to the footer line, then drops the footer itself, leaving the
        // body.
        while (!lines.isEmpty() && !lines.last().startsWith("Pag.No."))
            lines.removeLast();
        lines.removeLast();
        return lines;
    }

    static inline CliLeague* cli_ = nullptr;
};

TEST_F(LeadersCli, BySeriesAndByYear) {
    const QString path = cli_->dir.filePath("lideres.txt");
    CliResult r =
        leaders({"--category", "1", "--series", "2022-01", "--top", "2", "--out", path, "--format", "text"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // The rank, the player and the quantity on one line, the club under them.
    EXPECT_EQ(body(path),
              (QStringList{"Beta Liga", "Ranking Top 2, Categoria  INFANTIL", "Correspondiente a Primera",
                           "HITS", "1\tDos, Beto\t3", "Leones", "2\tUno, Ana\t2", "Tigres"}));

    // Without --top the ranking has five places; only three players have hits, so three ranked
    // lines follow.
    r = leaders({"--category", "1", "--year", "2022", "--out", path, "--format", "text"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = body(path);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Beta Liga", "Ranking Top 5, Categoria  INFANTIL",
                                            "Correspondiente a 2022", "HITS"}));
    // Ranked lines carry tabs; the club lines between them are filtered out.
    EXPECT_EQ(lines.mid(4).filter("\t"),
              (QStringList{"1\tUno, Ana\t6", "2\tDos, Beto\t3", "3\tTres, Ciro\t1"}));
}

TEST_F(LeadersCli, BadSelectionsAreUsageOrSystemErrors) {
    const QString out = cli_->dir.filePath("x.txt");
    // --top of 11 or 0, no --category, and neither --series nor --year are usage errors.
    const QStringList usage[] = {
        {"--category", "1", "--series", "2022-01", "--top", "11", "--out", out},
        {"--category", "1", "--series", "2022-01", "--top", "0", "--out", out},
        {"--series", "2022-01", "--out", out},
        {"--category", "1", "--out", out},
    };
    for (const QStringList& args : usage)
        EXPECT_EQ(leaders(args).rc, 2) << args.join(' ').toStdString();
    // A category the league lacks passes parsing and fails against the league with 1, writing no
    // file.
    const CliResult r = leaders({"--category", "9", "--series", "2022-01", "--out", out});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("La categoria 9 no existe en esta liga.")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
