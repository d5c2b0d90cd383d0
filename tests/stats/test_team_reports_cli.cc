// kelmaro-cli report team-offense / team-defense through login and the league connection.
#include "TeamsLeague.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TeamReportsCli : public testing::Test {
protected:
    // Every test in the suite shares one CliLeague. It seeds league T1 with the teams' SQL once
    // and logs user 7 into T1, taking the password from the KELMARO_TEAMS_PW variable, so the
    // tests share its database and its folder.
    static void SetUpTestSuite() {
        cli_ = new CliLeague(QString::fromUtf8(TeamsLeagueSql), "KELMARO_TEAMS_PW");
    }
    static void TearDownTestSuite() {
        delete cli_;
        cli_ = nullptr;
    }

    // The pages of the report's text; the exit status and the error text when it fails.
    static QStringList pages(const QStringList& args, CliResult* result = nullptr) {
        const QString out = cli_->dir.filePath("report.txt");
        // Each call writes to the same file. Removing it first means a run that writes nothing
        // cannot leave the previous call's report to be read as this one's.
        QFile::remove(out);
        const CliResult r =
            cli_->run(QStringList{"report"} + args + QStringList{"--out", out, "--format", "text"});
        if (result)
            *result = r;
        QFile f(out);
        // The report is split into pages at form feeds. A non-zero exit or an unreadable file
        // gives an empty list, so the size assertions fail rather than read old text. For example,
        // one team's offense gives two pages, the second holding the pitching header.
        return r.rc == 0 && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\f')
                                                        : QStringList{};
    }

    // Being inline static, it needs no definition outside the class; it stays null outside the
    // suite's set-up and tear-down.
    static inline CliLeague* cli_ = nullptr;
};

TEST_F(TeamReportsCli, OffenseOfOneTeamAndDefenseOfEveryTeamByYear) {
    CliResult r;
    QStringList out = pages({"team-offense", "--category", "1", "--series", "2022-01", "--team", "01"}, &r);
    ASSERT_EQ(out.size(), 2) << r.err.toStdString();
    EXPECT_TRUE(out[0].contains("\nTigres\n")) << out[0].toStdString();
    EXPECT_TRUE(out[0].contains("Uno, Ana\t101\t12\t50\t41\t")) << out[0].toStdString();
    EXPECT_TRUE(out[1].contains("PICHEO\tID JUGADOR\tJ\tIP\t")) << out[1].toStdString();
    EXPECT_TRUE(out[1].contains("Total: 3")) << out[1].toStdString();

    // This selection is by year rather than series, over every team of category 1, and three pages
    // are expected.
    out = pages({"team-defense", "--category", "1", "--year", "2022"}, &r);
    ASSERT_EQ(out.size(), 3) << r.err.toStdString();
    EXPECT_TRUE(
        out[0].contains("Estadisticas DEFENSIVAS por Equipos correspondiente al 2022 Categoria:  Juvenil"))
        << out[0].toStdString();
    EXPECT_TRUE(out[0].contains("J\tJuegos Jugados")) << out[0].toStdString();
}

TEST_F(TeamReportsCli, WrongSelectionsFailWithTheirMessage) {
    CliResult r;
    EXPECT_TRUE(
        pages({"team-offense", "--category", "1", "--series", "2022-01", "--team", "04"}, &r).isEmpty());
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("El equipo 04 no existe en la categoria 1.")) << r.err.toStdString();
    pages({"team-defense", "--category", "1"}, &r);
    // Exit 2 is expected when neither --series nor --year is given; exit 1 is expected when the
    // league refuses the selection, as with team 04 or category 3.
    EXPECT_EQ(r.rc, 2) << "no series and no year";
    pages({"team-defense", "--category", "3", "--series", "2022-01"}, &r);
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("La categoria 3 no existe")) << r.err.toStdString();
}

} // namespace
