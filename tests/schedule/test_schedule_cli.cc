// kelmaro-cli calendar, report calendar and series, end to end through login and the league connection.
#include "ScheduleFixture.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One CLI league is built in SetUpTestSuite and deleted in TearDownTestSuite, so the tests of this
// suite share its database. Series created by one call are seen by the calls after it.
class ScheduleCli : public testing::Test {
protected:
    // Receives the calendar SQL to load and the name of the environment variable that supplies the
    // login password.
    static void SetUpTestSuite() { cli_ = new CliLeague(CalendarSql, "KELMARO_SCHEDULE_PW"); }
    static void TearDownTestSuite() {
        delete cli_;
        cli_ = nullptr;
    }
    static CliResult cli(const QStringList& args) { return cli_->run(args); }
    // A missing or unreadable file reads as an empty string, so the line checks fail with the dump
    // instead of stopping the test.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static inline CliLeague* cli_ = nullptr;
};

} // namespace

TEST_F(ScheduleCli, CalendarGridAndReport) {
    // CSV rows end in CRLF and dates are dd/MM/yyyy. SUSPENDIDO is "Si" for the suspended game and
    // empty otherwise.
    const CliResult csv = cli({"calendar", "--category", "1", "--series", "2023-01", "--format", "csv"});
    ASSERT_EQ(csv.rc, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out, "FECHA,HORA,VISITANTE,HOMECLUB,ESTADIO,SUSPENDIDO,NOTA\r\n"
                       "05/03/2023,10:00,Leones,Toros,Estadio Sur,,\r\n"
                       "05/03/2023,14:00,Toros,Tigres,Estadio Norte,,\r\n"
                       "05/03/2023,18:00,Tigres,Leones,Estadio Norte,,\r\n"
                       "06/03/2023,11:00,Tigres,Toros,Estadio Norte,,\r\n"
                       "06/03/2023,19:30,Leones,Tigres,Estadio Sur,Si,Lluvia\r\n");
    const CliResult text = cli({"calendar", "--category", "2", "--series", "2023-01"});
    ASSERT_EQ(text.rc, 0) << text.err.toStdString();
    // Takes the first data line of the plain text output; simplified() collapses the column
    // padding so only the values are compared.
    EXPECT_EQ(text.out.split('\n').value(1).simplified(), "04/03/2023 12:00 Osos Lobos Parque Central");

    // Usage errors exit with 2: a missing --series, or a code such as "2023-1" that is not
    // zero-padded. A well-formed series that the league lacks exits with 1.
    EXPECT_EQ(cli({"calendar", "--category", "1"}).rc, 2);
    EXPECT_EQ(cli({"calendar", "--category", "1", "--series", "2023-1"}).rc, 2);
    const CliResult missing = cli({"calendar", "--category", "1", "--series", "2031-01"});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_TRUE(missing.err.contains("La serie 2031-01 no existe en esta liga."))
        << missing.err.toStdString();

    const QString out = cli_->dir.filePath("calendario.txt");
    const CliResult report = cli(
        {"report", "calendar", "--category", "1", "--series", "2023-01", "--out", out, "--format", "text"});
    ASSERT_EQ(report.rc, 0) << report.err.toStdString();
    // The text report is matched by whole lines, with its columns separated by tabs.
    const QStringList lines = read(out).split('\n');
    for (const char* expected :
         {"Categoria : Juvenil", "Temporada Regular (Codigo: 2023-01)", "Domingo 05 Marzo 2023",
          "Visitante\tHomeClub\tEstadio\tNota", "10:00\tLeones\tToros\tEstadio Sur", "Total Juegos Dia: 3",
          "Total Juegos Dia: 2", "Total Gral. Juegos: 5"})
        EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.join('\n').toStdString();
    EXPECT_EQ(cli({"report", "calendar", "--series", "2023-01", "--out", out}).rc, 2); // needs --category
}

TEST_F(ScheduleCli, NextAndNewSeries) {
    const CliResult year = cli({"series", "next"});
    ASSERT_EQ(year.rc, 0) << year.err.toStdString();
    // The year is read from the CLI's own output, because the database server's year decides the
    // codes.
    const QString y = year.out.left(4);
    EXPECT_EQ(year.out, QStringLiteral("%1-01\tSerie: %1-01\n").arg(y));

    // The code created equals the one `series next` printed: proposing a code does not reserve it.
    const CliResult created =
        cli({"series", "new", "--category", "2", "--type", "02", "--dedicated", "Don Pedro"});
    ASSERT_EQ(created.rc, 0) << created.err.toStdString();
    EXPECT_EQ(created.out, QStringLiteral("%1-01\tSerie: %1-01\n").arg(y));
    EXPECT_EQ(cli({"series", "new", "--category", "1", "--type", "01", "--description", "Copa"}).out,
              QStringLiteral("%1-02\tCopa\n").arg(y));
    // 01 and 02 were stored by the two calls above, so the proposal is now 03.
    EXPECT_EQ(cli({"series", "next"}).out, QStringLiteral("%1-03\tSerie: %1-03\n").arg(y));

    // `new` without --type, or an unknown subcommand, is a usage error with exit code 2.
    EXPECT_EQ(cli({"series", "new", "--category", "2"}).rc, 2);
    EXPECT_EQ(cli({"series", "later"}).rc, 2);
    const CliResult unknown = cli({"series", "new", "--category", "7", "--type", "01"});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_TRUE(unknown.err.contains("La categoria 7 no existe en esta liga.")) << unknown.err.toStdString();
}
