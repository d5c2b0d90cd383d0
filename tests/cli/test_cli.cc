/*
 * Runs the command-line tool through CliUser and runCli against the central fixture and checks
 * exit codes and printed texts: 0 on success, 1 when login, a league connection or the settings
 * file fails, and 2 for usage errors. One fixture and one logged-in user are created once in
 * SetUpTestSuite and shared by every test of the suite. They are freed in reverse order in
 * TearDownTestSuite.
 */
#include "platform/config/Secrets.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// User 7 of the central fixture, before a league is chosen.
class CliTest : public ::testing::Test {
protected:
    // The user is built from the fixture's settings, so the fixture must exist first.
    static void SetUpTestSuite() {
        fixture = new CentralFixture;
        cli = new CliUser(fixture->settings(), "7", "KELMARO_TEST_PW", "Secreta1");
    }
    static void TearDownTestSuite() {
        // The user goes before the fixture it was built from.
        delete cli;
        delete fixture;
    }
    static inline CentralFixture* fixture = nullptr;
    static inline CliUser* cli = nullptr;
};
} // namespace

TEST_F(CliTest, SameRulesAndMessagesAsTheDialogs) {
    CliResult r = cli->run({"leagues"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "T2\tAlfa Liga\nT1\tBeta Liga\nT1\tBeta Liga\nT3\tGamma Liga\n");

    // A code of "07" is refused although user 7 logs in, so codes are not matched by numeric
    // value; nothing reaches stdout.
    r = CliUser(fixture->settings(), "07", "KELMARO_TEST_PW", "Secreta1").run({"leagues"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err.trimmed(), "Uusario o Clave incorrectos.!!");
    EXPECT_TRUE(r.out.isEmpty());

    r = cli->run({"--league", "T1", "info"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Beta Liga\nUsuario: Ana Perez\n");

    // T3 is among the user's leagues, but connecting to it fails: the fixed message comes first,
    // then more lines.
    r = cli->run({"--league", "T3", "info"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.startsWith("Error al Conectar con la Base de Datos, revise Internet.!!!\n"));
    EXPECT_GT(r.err.count('\n'), 1); // then the server's error text

    // A league code the user has no grant for gives the access message, not a connection error.
    r = cli->run({"--league", "ZZ", "info"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err.trimmed(), "Este usuario no tiene Acceso a la Liga");
}

TEST_F(CliTest, UsageAndConfigurationErrors) {
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.rc, 0);
    for (const char* command :
         {"leagues", "info", "stats", "report", "config init", "config new-key", "config encrypt"})
        EXPECT_TRUE(help.out.contains(command)) << command;
    EXPECT_TRUE(help.out.startsWith("uso:"));

    // No arguments, a command that needs --league without it, an unknown command and an unset
    // password variable all exit with 2.
    EXPECT_EQ(runCli({}).rc, 2);
    EXPECT_EQ(cli->run({"info"}).rc, 2); // no --league
    EXPECT_EQ(cli->run({"nosuch"}).rc, 2);
    EXPECT_EQ(runCli({"--config", cli->settingsFile, "--user", "7", "--password-env", "KELMARO_UNSET_VAR",
                      "leagues"})
                  .rc,
              2);
    // A missing or broken settings file: the file named, and how to write one.
    const QString broken = cli->dir.filePath("broken.ini");
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    // The encrypted password here cannot be read; both this file and a missing path must give the
    // path and the init command for it.
    brokenFile.write("[central]\nserver=127.0.0.1\npassword=enc:AAAA\n");
    brokenFile.close();
    for (const QString& path : {cli->dir.filePath("missing.ini"), broken}) {
        const CliResult r = cli->run({"leagues"}, path);
        EXPECT_EQ(r.rc, 1);
        EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("kelmaro-cli config init " + path)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }

    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.rc, 0);
    EXPECT_TRUE(QRegularExpression("^kelmaro-cli \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch())
        << version.out.toStdString();
    // A key file that does not exist is a runtime failure (1), not a usage error.
    EXPECT_EQ(runCli({"config", "encrypt", "--key-file", cli->dir.filePath("none.key")}, "x").rc, 1);
}
