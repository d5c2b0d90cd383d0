#include "platform/config/Secrets.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture = new CentralFixture;
        dir = new QTemporaryDir;
        ASSERT_FALSE(writeCliSettings(dir->path(), fixture->settings()).isEmpty());
        qputenv("KELMARO_TEST_PW", "Secreta1");
    }
    static void TearDownTestSuite() {
        delete dir;
        delete fixture;
    }
    static QStringList base(const QString& user = "7") {
        return {"--config", dir->filePath("k.ini"), "--user", user, "--password-env", "KELMARO_TEST_PW"};
    }
    static CentralFixture* fixture;
    static QTemporaryDir* dir;
};
CentralFixture* CliTest::fixture = nullptr;
QTemporaryDir* CliTest::dir = nullptr;
} // namespace

TEST_F(CliTest, SameRulesAndMessagesAsTheDialogs) {
    CliResult r = runCli(base() << "leagues");
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "T2\tAlfa Liga\nT1\tBeta Liga\nT1\tBeta Liga\nT3\tGamma Liga\n");

    r = runCli(base("07") << "leagues");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err.trimmed(), "Uusario o Clave incorrectos.!!");
    EXPECT_TRUE(r.out.isEmpty());

    r = runCli(base() << "--league"
                      << "T1"
                      << "info");
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Beta Liga\nUsuario: Ana Perez\n");

    r = runCli(base() << "--league"
                      << "T3"
                      << "info");
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.startsWith("Error al Conectar con la Base de Datos, revise Internet.!!!\n"));
    EXPECT_GT(r.err.count('\n'), 1); // then the server's error text

    r = runCli(base() << "--league"
                      << "ZZ"
                      << "info");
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

    EXPECT_EQ(runCli({}).rc, 2);
    EXPECT_EQ(runCli(base() << "info").rc, 2); // no --league
    EXPECT_EQ(runCli(base() << "nosuch").rc, 2);
    EXPECT_EQ(runCli({"--config", dir->filePath("k.ini"), "--user", "7", "--password-env",
                      "KELMARO_UNSET_VAR", "leagues"})
                  .rc,
              2);
    // A missing or broken settings file: the file named, and how to write one.
    const QString broken = dir->filePath("broken.ini");
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("[central]\nserver=127.0.0.1\npassword=enc:AAAA\n");
    brokenFile.close();
    for (const QString& path : {dir->filePath("missing.ini"), broken}) {
        const CliResult r =
            runCli({"--config", path, "--user", "7", "--password-env", "KELMARO_TEST_PW", "leagues"});
        EXPECT_EQ(r.rc, 1);
        EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("kelmaro-cli config init " + path)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }

    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.rc, 0);
    EXPECT_TRUE(QRegularExpression("^kelmaro-cli \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch())
        << version.out.toStdString();
    EXPECT_EQ(runCli({"config", "encrypt", "--key-file", dir->filePath("none.key")}, "x").rc, 1);
}
