// kelmaro-cli report roster / structure and player, end to end through login and the league connection.
#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// All tests in the suite share one CliLeague that SetUpTestSuite creates once, so no test may
// change the league's data.
class StructureCli : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Player 702 has a NULL birth date, which drives the empty age in the CSV test. Player
        // 701's second game starts at 22:00 on the last day of the range that
        // PlayerRecordAndDayByDay asks for.
        cli_ = new CliLeague(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',13,15,'01');
INSERT INTO Divisiones VALUES (1,'Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('07','01','Aguilas',1,1),('08','01','Zorros',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Fecha_Nac,Cod_Equipo,CodigoLiga,Status,Posicion,Batea,Tira,Num_Unif) VALUES
 ('701','Ana','Zeta','2010-05-20','07','01','A','SS','D','I','10'),
 ('702','Beto','Alba',NULL,'07','01','A','C','A','D','9'),
 ('801','Ciro','Sol','2009-01-01','08','01','A','P','D','D','1');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('701','2024-05-10 18:00','2024-01',1,'1',1,4,3,1,1,4,0,0,1,2,0,0,1,0,0,0),
 ('701','2024-05-19 22:00','2024-01',1,'1',1,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0);
)",
                             "KELMARO_STRUCTURE_PW");
    }
    static void TearDownTestSuite() {
        delete cli_;
        cli_ = nullptr;
    }

    // The config argument is passed on unchanged, and the default is an empty string.
    static CliResult cli(const QStringList& args, const QString& config = {}) {
        return cli_->run(args, config);
    }
    // The report as text, its print date and time left out.
    static QStringList reportLines(const QStringList& args, const QString& config = {}) {
        const QString path = cli_->dir.filePath("report.txt");
        // Removing the old file first keeps a report from an earlier call from passing the checks
        // when this run writes nothing.
        QFile::remove(path);
        const CliResult r =
            cli(QStringList{"report"} + args + QStringList{"--out", path, "--format", "text"}, config);
        EXPECT_EQ(r.rc, 0) << r.err.toStdString();
        QFile f(path);
        // A sentinel line makes the later equality check fail with a readable value instead of
        // comparing against an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {"(no file)"};
        QStringList lines;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            if (!line.startsWith("Pag.No."))
                lines << line;
        return lines;
    }

    static inline CliLeague* cli_ = nullptr;
};

TEST_F(StructureCli, RosterOfOneTeamByNumbersAndOfEveryTeam) {
    // Numbers order sorts numerically: 9 comes before 10, whereas a text sort would put "10"
    // first.
    EXPECT_EQ(reportLines({"roster", "--team", "07", "--order", "numbers"}),
              (QStringList{"Beta Liga", "Roster", "CATEGORIA:\tJuvenil", "Aguilas", "9\tAlba,Beto",
                           "10\tZeta,Ana", "Total Equipos: 2"}));
    const QStringList all = reportLines({"roster"});
    // Each team's page carries its own total line, so the two teams give two matches.
    EXPECT_EQ(all.filter("Total Equipos").size(), 2);
    // Pages are separated by a form feed, and one separator means two pages.
    EXPECT_EQ(all.filter("\f").size(), 1); // two pages
    EXPECT_TRUE(all.contains("1\tSol,Ciro"));

    // An unknown team is a selection error with exit code 1, not a usage error.
    const CliResult r = cli({"report", "roster", "--team", "55", "--out", cli_->dir.filePath("x.txt")});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("El equipo 55 no existe en esta liga.")) << r.err.toStdString();
}

TEST_F(StructureCli, Structure) {
    EXPECT_EQ(reportLines({"structure"}),
              (QStringList{"Beta Liga", "Estructura General de la Liga", "Juvenil\tGrupo o División",
                           "Aguilas\tNorte", "Zorros\tNorte", "Total Equipos: 2"}));
}

// A settings file made by config init logs in and serves the same report; it is never replaced unasked.
TEST_F(StructureCli, ConfigInitWritesAWorkingFile) {
    const config::Settings s = cli_->fixture.settings();
    // The password and the AES key reach config init through environment variables named by
    // --password-env and --aes-key-env, so neither appears among the arguments.
    qputenv("KELMARO_INIT_DBPW", s.centralPassword.toUtf8());
    qputenv("KELMARO_INIT_AES", s.aesKey.toUtf8());
    const QString ini = cli_->dir.filePath("init/kelmaro.ini");
    const auto init = [&](const QString& database, const QStringList& more = {}) {
        return runCli(QStringList{"config", "init", ini, "--server", s.centralServer, "--database", database,
                                  "--user", s.centralUser, "--password-env", "KELMARO_INIT_DBPW",
                                  "--aes-key-env", "KELMARO_INIT_AES"} +
                      more);
    };
    CliResult r = init(s.centralDatabase);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(ini));
    // The key file must end up readable and writable by its owner only.
    EXPECT_EQ(QFile::permissions(cli_->dir.filePath("init/kelmaro.key")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    const QStringList structure = reportLines({"structure"});
    // Running the report through the new ini must give exactly the same lines as the fixture's
    // default configuration.
    EXPECT_EQ(reportLines({"structure"}, ini), structure);

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Without --force, an existing file is refused with exit code 1, and the message names the
    // path and the flag. The bytes read before are compared afterwards to prove nothing was
    // written.
    r = init("otra_base");
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(ini) && r.err.contains("--force")) << r.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(reportLines({"structure"}, ini), structure);

    ASSERT_EQ(init("otra_base", {"--force"}).rc, 0);
    // After the forced replacement the ini points at otra_base, so logging in with it fails.
    EXPECT_EQ(cli({"info"}, ini).rc, 1); // the replaced file names a database that is not there

    const QString other = cli_->dir.filePath("init/otro.ini");
    // Four argument sets the test expects to be rejected: one without --aes-key-env, one with port
    // 99999 (outside the 0–65535 TCP range), one naming an unset variable, and one with --ftp.
    // Each must exit 2 and create no file.
    const QStringList usage[] = {
        {"config", "init", other, "--server", s.centralServer, "--database", "d", "--user", "u",
         "--password-env", "KELMARO_INIT_DBPW"},
        {"config", "init", other, "--server", "host:99999", "--database", "d", "--user", "u",
         "--password-env", "KELMARO_INIT_DBPW", "--aes-key-env", "KELMARO_INIT_AES"},
        {"config", "init", other, "--server", s.centralServer, "--database", "d", "--user", "u",
         "--password-env", "KELMARO_NO_SUCH_VARIABLE", "--aes-key-env", "KELMARO_INIT_AES"},
        {"config", "init", other, "--server", s.centralServer, "--database", "d", "--user", "u",
         "--password-env", "KELMARO_INIT_DBPW", "--aes-key-env", "KELMARO_INIT_AES", "--ftp",
         "ftp.example:21"},
    };
    for (const QStringList& args : usage) {
        EXPECT_EQ(runCli(args).rc, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(other));
    }
}

TEST_F(StructureCli, PlayerRecordAndDayByDay) {
    const CliResult r = cli({"player", "701", "--from", "2024-05-10", "--to", "2024-05-19"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // Each record field is one line in the text format, followed by an empty line and then the
    // game table.
    const QStringList lines = r.out.split('\n');
    EXPECT_EQ(lines.mid(0, 7),
              (QStringList{"Nombre: Ana, Zeta", "Codigo: 701", "Equipo: Aguilas", "Batea: Derecha",
                           "Categoria: Juvenil", "Tira: Izquierda", "Estatus: Activo"}));
    // The age depends on today's date, so only its form is checked.
    EXPECT_TRUE(lines[7].startsWith("Edad: ") && lines[7].endsWith(" Años")) << lines[7].toStdString();
    EXPECT_EQ(lines.mid(8, 3), (QStringList{"Fecha Nacimiento: 20/05/2010", "Posicion: SS", ""}));
    // Headings, then both games: the one late on the last day too; rates with two decimals.
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[11].simplified(), "Fecha VB AB HITS H1 H2 H3 HR CA CE TB BB DB SAC BR K AVG OBP SLG");
    EXPECT_EQ(lines[12].simplified(),
              "10/05/2024 18:00:00 4 3 1 0 0 0 1 1 2 4 1 0 0 0 0 333.00 500.00 1333.00");
    // With 0 at-bats, AVG and SLG print nothing, so the row ends with OBP alone: 1 walk / 1 =
    // 1000.00.
    EXPECT_EQ(lines[13].simplified(), "19/05/2024 22:00:00 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1000.00");

    const CliResult csv =
        cli({"player", "702", "--from", "2024-05-10", "--to", "2024-05-19", "--format", "csv"});
    ASSERT_EQ(csv.rc, 0) << csv.err.toStdString();
    const QStringList rows = csv.out.split("\r\n");
    // In CSV each record field becomes a label,value row, and a value holding a comma is quoted.
    EXPECT_EQ(rows[0], "Nombre,\"Beto, Alba\"");
    EXPECT_EQ(rows[7], "Edad,"); // no date of birth, no age
    EXPECT_EQ(rows[10], "");
    EXPECT_EQ(rows[11], "Fecha,VB,AB,HITS,H1,H2,H3,HR,CA,CE,TB,BB,DB,SAC,BR,K,AVG,OBP,SLG");
    // Twelve rows end in CRLF, so the split leaves an empty thirteenth piece; 702 has no games in
    // the range.
    EXPECT_EQ(rows.size(), 13); // no games: the headings only
}

TEST_F(StructureCli, PlayerErrors) {
    // A player code not in the league exits 1 with its message.
    CliResult r = cli({"player", "999"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("El jugador 999 no existe en esta liga.")) << r.err.toStdString();
    // These are usage errors with exit code 2: no player code, a date that is not year-month-day,
    // --from after --to, a pdf format, and --team, which the player command does not take.
    const QStringList usage[] = {
        {"player"},
        {"player", "701", "--from", "10/05/2024"},
        {"player", "701", "--from", "2024-05-20", "--to", "2024-05-19"},
        {"player", "701", "--format", "pdf"},
        {"player", "701", "--team", "07"},
    };
    for (const QStringList& args : usage)
        EXPECT_EQ(cli(args).rc, 2) << args.join(' ').toStdString();
}

} // namespace
