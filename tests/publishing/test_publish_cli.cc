// kelmaro-cli publish: the two uploads with the file on the command line, against the private FTP server.
#include "FtpFixture.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"
#include "support/Services.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// User 7 with a league P1 of its own (on T1's database) whose image folder is a folder of the test, and
// the publishing account of the private FTP server in the settings file.
class PublishCli : public testing::Test {
protected:
    // Runs once for both tests, so the fixture, folder and settings dir are static and shared, and
    // the tests must tolerate each other's leftovers.
    static void SetUpTestSuite() {
        fixture = new CentralFixture;
        folder = new RemoteFolder("cli-team");
        // Copies T1's server and database columns into a new league P1 whose imagenesWEB is the
        // test folder, and grants user 7 access to it.
        fixture->central->exec(
            QString(
                "INSERT INTO LIGAS_Kelmaro (Codigo, Nombre, IP_SERVER, UserName, PasswordServer, BaseDeDatos,"
                " imagenesWEB, Innings_EFE) SELECT 'P1', 'Liga Publicada', IP_SERVER, UserName,"
                " PasswordServer, BaseDeDatos, '%1', 9 FROM LIGAS_Kelmaro WHERE Codigo = 'T1';"
                "INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES ('P1', 7);")
                .arg(folder->imagenesWEB()));
        dir = new QTemporaryDir;
        const QString ini = writeCliSettings(dir->path(), fixture->settings());
        // ASSERT in a void function only returns from it; the later steps are skipped.
        ASSERT_FALSE(ini.isEmpty());
        const config::Settings ftp = publishingSettings();
        // The FTP password is fed on stdin to the CLI's encrypt command with a key file. Its
        // trimmed output goes into the settings file.
        const QString password =
            runCli({"config", "encrypt", "--key-file", dir->filePath("k.key")}, ftp.ftpPassword + "\n")
                .out.trimmed();
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(
            QString("[publishing]\nftp_server=%1\nftp_user=%2\nftp_password=%3\nconnect_timeout_ms=5000\n"
                    "stall_timeout_ms=5000\n")
                .arg(ftp.ftpServer, ftp.ftpUser, password)
                .toUtf8());
        // base() names this variable with --password-env.
        qputenv("KELMARO_PUBLISH_PW", "Secreta1");
    }
    static void TearDownTestSuite() {
        // The league logo lives outside the test folder, so it is removed on its own.
        QFile::remove(leagueLogo());
        delete dir;
        delete folder;
        delete fixture;
    }
    static QStringList base() {
        return {"--config",       dir->filePath("k.ini"), "--user",   "7",
                "--password-env", "KELMARO_PUBLISH_PW",   "--league", "P1",
                "publish"};
    }
    // Disk path of P1's league logo on the FTP side.
    static QString leagueLogo() {
        return testsupport::services().ftpHome + "/httpdocs/imagenes/LOGOS_LIGAS/P1.png";
    }

    static CentralFixture* fixture;
    static RemoteFolder* folder;
    static QTemporaryDir* dir;
    LocalFiles local;
};
CentralFixture* PublishCli::fixture = nullptr;
RemoteFolder* PublishCli::folder = nullptr;
QTemporaryDir* PublishCli::dir = nullptr;

} // namespace

TEST_F(PublishCli, UploadsTheFileGivenAndSaysSo) {
    // 52223 bytes is 50 whole KiB in integer division (52223 / 1024 = 50), the largest team logo
    // accepted.
    const QByteArray jpeg = pictureOfSize("JPEG", 52223);
    CliResult r = runCli(base() << "team-logo"
                                << "--team"
                                << "07" << local.write("equipo.jpg", jpeg));
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    // Success is reported on stderr.
    EXPECT_EQ(r.err, "Logo subido con Exito.!!!\n");
    EXPECT_EQ(folder->files(), QStringList{"07.jpg"});
    EXPECT_EQ(folder->read("07.jpg"), jpeg);

    const QByteArray png = pictureOfSize("PNG", 4000);
    r = runCli(base() << "league-logo" << local.write("liga.png", png));
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "Logo de LA LIGA (P1.png) subido con Exito.!!!\n");
    EXPECT_EQ(readFile(leagueLogo()), png);
}

TEST_F(PublishCli, RefusalsAndFailuresEndWithOneAndUsageWithTwo) {
    // before is taken after this write, since the previous test may have left 07.jpg in the shared
    // folder.
    folder->write("08.jpg", "old logo");
    const QStringList before = folder->files();
    // Removed first, so its absence afterwards shows no case uploaded it.
    QFile::remove(leagueLogo());
    struct Case {
        const char* name;
        QStringList args;
        int rc;
        QString firstLine;
    };
    const std::vector<Case> cases{
        {"too large",
         {"team-logo", "--team", "08", local.write("big.jpg", pictureOfSize("JPEG", 52224))},
         1,
         "La Foto no debe ser mayor de 50KB"},
        {"not a PNG",
         {"league-logo", local.write("liga.jpg", pictureOfSize("JPEG", 3000))},
         1,
         "El archivo elegido no es una imagen PNG: el logo de la liga debe ser un archivo .PNG."},
        {"missing file",
         {"team-logo", "--team", "08", dir->filePath("no-such.jpg")},
         1,
         "No se puede abrir el archivo " + dir->filePath("no-such.jpg") + "."},
        {"no team",
         {"team-logo", local.write("e.jpg", pictureOfSize("JPEG", 3000))},
         2,
         "kelmaro-cli publish: --team es el codigo del equipo, dos cifras (07)"},
        {"a team code climbing out",
         {"team-logo", "--team", "../x", local.write("e.jpg", pictureOfSize("JPEG", 3000))},
         2,
         "kelmaro-cli publish: --team es el codigo del equipo, dos cifras (07)"},
        {"no file", {"league-logo"}, 2, "kelmaro-cli publish: indique team-logo o league-logo y el archivo"},
        {"unknown",
         {"banner", "x.png"},
         2,
         "kelmaro-cli publish: indique team-logo o league-logo y el archivo"},
    };
    // Refusals and failures end with 1 and usage errors with 2. Only the first stderr line is
    // compared, and stdout must stay empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = runCli(base() << c.args);
        EXPECT_EQ(r.rc, c.rc);
        EXPECT_EQ(r.err.section('\n', 0, 0), c.firstLine);
        EXPECT_TRUE(r.out.isEmpty());
    }
    // None of the cases may change the folder or create the league logo.
    EXPECT_EQ(folder->files(), before);
    EXPECT_EQ(folder->read("08.jpg"), "old logo");
    EXPECT_FALSE(QFile::exists(leagueLogo()));
}
