/*
 * Runs the command-line front end in-process through string-backed streams and checks its exit
 * code, output and error text. Before any test, the suite uses the CLI itself to make a key file
 * and encrypt the central password and AES key. It then writes an INI pointing at the fixture's
 * central database. Every test reuses that file, with the password taken from an environment
 * variable. Exit code 0 means success, 1 a login, connection, access or file error, and 2 a usage
 * error.
 */
#include "CentralFixture.h"
#include "cli/Cli.h"
#include "platform/config/Secrets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct CliResult {
    int rc;
    QString out;
    QString err;
};

// Input arrives through its own stream, so commands that read stdin, such as encrypt, see it.
// Output and errors are captured apart.
CliResult runCli(const QStringList& args, const QString& input = {}) {
    QString in = input, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    const int rc = cli::run(args, inStream, outStream, errStream);
    return {rc, out, err};
}

class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture = new CentralFixture;
        dir = new QTemporaryDir;
        const QString key = dir->filePath("k.key");
        ASSERT_EQ(runCli({"config", "new-key", key}).rc, 0);
        // Each secret is piped with a newline to "config encrypt", and the trimmed output becomes
        // the INI value.
        const auto enc = [&](const QString& v) {
            return runCli({"config", "encrypt", "--key-file", key}, v + "\n").out.trimmed();
        };
        const config::Settings s = fixture->settings();
        QFile ini(dir->filePath("k.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // key_file is written as the bare name k.key, which sits in the same directory as k.ini.
        ini.write(QStringLiteral("[central]\nserver=%1\ndatabase=%2\nuser=%3\npassword=%4\naes_key=%5\n"
                                 "[web]\nbase_url=%6\n[security]\nkey_file=k.key\n")
                      .arg(s.centralServer, s.centralDatabase, s.centralUser, enc(s.centralPassword),
                           enc(s.aesKey), s.webBaseUrl)
                      .toUtf8());
        // User 7's password comes through this variable, never through the arguments.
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
    // Each of the user's leagues gets one line, in name order; Beta Liga is assigned twice, so it
    // appears twice.
    EXPECT_EQ(r.out, "Alfa Liga\nBeta Liga\nBeta Liga\nGamma Liga\n");

    // "07" is refused, so user codes are not matched as numbers.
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
    // The fixed message comes first, with the server's error text on later lines.
    EXPECT_TRUE(r.err.startsWith("Error al Conectar con la Base de Datos, revise Internet.!!!\n"));
    EXPECT_GT(r.err.count('\n'), 1); // then the server's error text

    r = runCli(base() << "--league"
                      << "ZZ"
                      << "info");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err.trimmed(), "Este usuario no tiene Acceso a la Liga");
}

TEST_F(CliTest, UsageAndConfigurationErrors) {
    EXPECT_EQ(runCli({}).rc, 2);
    EXPECT_EQ(runCli(base() << "info").rc, 2); // no --league
    EXPECT_EQ(runCli(base() << "nosuch").rc, 2);
    // An unset password variable is a usage error (2), while a missing INI file gives 1.
    EXPECT_EQ(runCli({"--config", dir->filePath("k.ini"), "--user", "7", "--password-env",
                      "KELMARO_UNSET_VAR", "leagues"})
                  .rc,
              2);
    const CliResult r = runCli({"--config", dir->filePath("missing.ini"), "--user", "7", "--password-env",
                                "KELMARO_TEST_PW", "leagues"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("missing.ini"));
    EXPECT_EQ(runCli({"config", "encrypt", "--key-file", dir->filePath("none.key")}, "x").rc, 1);
}
