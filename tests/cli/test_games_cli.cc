// kelmaro-cli games-per-league: logged in, no league connected, the report of the user's leagues.
#include "support/CliRun.h"
#include "support/GamesFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// User 11 of the games fixture; no league is chosen.
class GamesCli : public testing::Test {
protected:
    // The user is built from the fixture's settings, so the fixture is created first and deleted
    // last.
    static void SetUpTestSuite() {
        fixture = new GamesFixture;
        cli = new CliUser(fixture->settings(), "11", "KELMARO_GAMES_PW", "Once11");
    }
    static void TearDownTestSuite() {
        delete cli;
        delete fixture;
    }
    // Whole file as UTF-8, or an empty string when it cannot be opened.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static inline GamesFixture* fixture = nullptr;
    static inline CliUser* cli = nullptr;
};
} // namespace

TEST_F(GamesCli, TextOfTheReportForTheUsersLeagues) {
    const QString out = cli->dir.filePath("juegos.txt");
    const CliResult r = cli->run(
        {"games-per-league", "--from", "2024-05-01", "--to", "2024-05-31", "--out", out, "--format", "text"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QString text = read(out);
    // The print date and time change on each run; masking them lets the text compare exactly.
    text.replace(QRegularExpression("\\d{2}/\\d{2}/\\d{4}\\t\\d{2}:\\d{2}:\\d{2}"), "dd/MM/yyyy\thh:mm:ss");
    const QString head =
        "KELMARO\nReporte de Juegos Subidos por Ligas o Equipos\nDel 01/05/2024 al 31/05/2024\n";
    const QString columns = "Nombre Liga/Equipo\tCant.\tPago x\tMonto\tPorc.\tMonto\tNeto\n"
                            "Juegos\tJuegos\tTotal\tSocio\tSocio\tKELMARO\n";
    // One page per currency, split by a form feed. 4 games at 1,250.50 give 5,002.00 with no
    // share; 10 games at 3.00 give 30.00, a 0.25 share of that is 7.50, and 22.50 is left as net.
    EXPECT_EQ(text, head + "Peso dominicano\n" + columns +
                        "Socio: \n"
                        "Alfa Liga\t4\t1,250.50\t5,002.00\t0.00\t0.00\t5,002.00\n"
                        "Totales: 1  \t4\t5,002.00\t0.00\t5,002.00\n"
                        "Totales Peso dominicano :\t4\t5,002.00\t0.00\t5,002.00\n"
                        "pag. 1 de 1\tdd/MM/yyyy\thh:mm:ss\n\f" +
                        head + "Dolar\n" + columns +
                        "Socio: Gina Mora\n"
                        "Beta Liga\t10\t3.00\t30.00\t0.25\t7.50\t22.50\n"
                        "Totales: 1  \t10\t30.00\t7.50\t22.50\n"
                        "Totales Dolar :\t10\t30.00\t7.50\t22.50\n"
                        "pag. 1 de 1\tdd/MM/yyyy\thh:mm:ss\n");

    const QString pdf = cli->dir.filePath("juegos.pdf");
    // Without --format the output is PDF.
    EXPECT_EQ(cli->run({"games-per-league", "--from", "2024-05-01", "--to", "2024-05-31", "--out", pdf}).rc,
              0);
    EXPECT_TRUE(read(pdf).startsWith("%PDF"));
}

TEST_F(GamesCli, UsageErrorsAndADeadLeague) {
    const QString out = cli->dir.filePath("x.txt");
    // A complete argument set; the cases below drop or break one part of it.
    const QStringList good{"--from", "2024-05-01", "--to", "2024-05-31", "--out", out};
    struct Case {
        const char* name;
        QStringList args;
    };
    // Missing --to or --out, a non-ISO date, --from after --to, a --league this command does not
    // take, and a trailing word.
    const std::vector<Case> cases{
        {"no --to", {"--from", "2024-05-01", "--out", out}},
        {"a date not ISO", {"--from", "01/05/2024", "--to", "2024-05-31", "--out", out}},
        {"backwards", {"--from", "2024-06-01", "--to", "2024-05-31", "--out", out}},
        {"no --out", {"--from", "2024-05-01", "--to", "2024-05-31"}},
        {"a league", QStringList(good) << "--league"
                                       << "T1"},
        {"a word too many", QStringList(good) << "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = cli->run(QStringList{"games-per-league"} + c.args);
        EXPECT_EQ(r.rc, 2);
        // Each usage message names the command.
        EXPECT_TRUE(r.err.contains("games-per-league")) << r.err.toStdString();
    }
    // No usage error creates the output file.
    EXPECT_FALSE(QFile::exists(out));

    // User 7's leagues end with one whose server is down.
    const CliResult dead = CliUser(fixture->settings(), "7", "KELMARO_GAMES_PW7", "Secreta1")
                               .run(QStringList{"games-per-league"} + good);
    EXPECT_EQ(dead.rc, 1);
    EXPECT_TRUE(dead.err.startsWith("Error al Conectar con la Base de Datos, revise Internet.!!!\n"
                                    "Gamma Liga: no se pudo conectar con la base de datos de la liga: "))
        << dead.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}
