/*
 * Runs the command-line statistics and standings reports end to end on a small league that
 * CliLeague builds from the SQL text given to it. The string after the SQL names the environment
 * variable passed to the fixture. Each test calls cli.run with the arguments and checks three
 * things: the exit code, the text on stdout or in the written file, and the message on stderr. The
 * tests expect exit code 0 on success, 2 for rejected arguments, and 1 for a selection the league
 * does not have.
 */
#include "support/CliRun.h"

#include <QFile>
#include <gtest/gtest.h>

// One player has two batting lines in the same series and one pitching line. The batting lines
// differ only in TipoJuego, so the CSV shows one row per game type. The first name holds a comma,
// so the CSV writer has to quote the name field.
TEST(StatsCli, BattingAsTextAndCsv) {
    const CliLeague cli(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Serie de Verano',1);
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana, Maria','Uno','01','01','A');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,5,3,1,1,1,0,0,0,1,1,0,1,1,0,0),
 ('101','2022-03-02','2022-01',1,'2',1,4,4,0,2,2,0,0,0,0,0,0,0,0,0,0);
INSERT INTO PitchersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,IP,TBF,TAB,H,R,ER,W,L) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,9,30,27,5,3,3,1,0);
)",
                        "KELMARO_STATS_PW");
    // The result is packed into a tuple so the first call can use structured bindings and later
    // calls can reassign the same names through std::tie.
    const auto run = [&](const QStringList& args) {
        const CliResult r = cli.run(args);
        return std::make_tuple(r.rc, r.out, r.err);
    };

    auto [rc, out, err] =
        run({"stats", "batting", "--category", "1", "--series", "2022-01", "--format", "csv"});
    ASSERT_EQ(rc, 0) << err.toStdString();
    // CSV rows end in CRLF, and SkipEmptyParts drops the empty piece left after the last one.
    const QStringList lines = out.split("\r\n", Qt::SkipEmptyParts);
    // One row per game type, told apart by the last column.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Jugador,J,AP,VB,HITS,H1,H2,H3,HR,CA,CE,TB,BB,DB,SAC,BR,K,AVG,OBP,SLG,Codigo,Tipo");
    // The name prints as surname, then first name. For game type 1: AVG 1 hit / 3 at-bats = 333;
    // OBP (1 hit + 1 walk) / (3 AB + 1 BB + 1 sac fly) = 2/5 = 400; SLG 1 total base / 3 = 333.
    // All rates are scaled by 1000 with no decimal point.
    EXPECT_TRUE(lines.contains("\"Uno, Ana, Maria\",1,5,3,1,1,0,0,0,1,1,1,1,0,1,0,1,333,400,333,101,1"));
    // With no walks or sacrifices, all three rates come from 2 hits or bases over 4 at-bats, which
    // gives 500.
    EXPECT_TRUE(lines.contains("\"Uno, Ana, Maria\",1,4,4,2,2,0,0,0,0,0,2,0,0,0,0,0,500,500,500,101,2"));

    std::tie(rc, out, err) = run({"stats", "pitching", "--category", "1", "--year", "2022"});
    ASSERT_EQ(rc, 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("Jugador")) << out.toStdString();
    EXPECT_TRUE(out.section('\n', 0, 0).trimmed().endsWith("Codigo  Tipo")) << out.toStdString();
    EXPECT_TRUE(out.contains("Uno, Ana, Maria")) << out.toStdString();
    // The worked number is 3 earned runs × 7 innings / 9 innings pitched = 2.33.
    EXPECT_TRUE(out.contains(" 2.33 ")) << out.toStdString(); // Innings_EFE 7 of league T1

    // Batting with neither --series nor --year must be refused as a usage error.
    std::tie(rc, out, err) = run({"stats", "batting", "--category", "1"});
    EXPECT_EQ(rc, 2);
    // The fielding kind is expected to be refused with exit code 2 even with a valid category and
    // year.
    std::tie(rc, out, err) = run({"stats", "fielding", "--category", "1", "--year", "2022"});
    EXPECT_EQ(rc, 2);
}

// Game 1 is a 5-1 home win for Tigres that counts. Game 2 is a 3-3 tie with ValeStanding 'N', even
// though winner and loser codes are filled in.
TEST(StandingCli, PointsReportAsText) {
    const CliLeague cli(R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Serie de Verano',1);
INSERT INTO Divisiones VALUES (1,'Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1),
 ('02','01','Leones',1,1);
INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (1,'2022-01','02','01',1,5,'01','02','N','S'), (2,'2022-01','02','01',3,3,'01','02','N','N');
)",
                        "KELMARO_STANDING_PW");
    const QString out = cli.dir.filePath("standing.txt");
    CliResult r = cli.run(QStringList{"report", "standing-points", "--category", "1", "--series", "2022-01",
                                      "--division", "1", "--out", out, "--format", "text"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The league name is expected from the fixture's league, and the series heading joins the
    // series description with the category name.
    EXPECT_TRUE(text.contains("Beta Liga")) << text.toStdString();
    EXPECT_TRUE(text.contains("Serie de Verano(CATEGORIA:  Juvenil)")) << text.toStdString();
    // A tie, stored as not counting, gives a point only to the team with a win.
    EXPECT_TRUE(text.contains("Tigres\t1\t0\t1\t4\t0\t1000")) << text.toStdString();
    EXPECT_TRUE(text.contains("Leones\t0\t1\t0\t0\t4\t0")) << text.toStdString();

    // Leaving out --division is a usage error (exit code 2), not a report of every division.
    r = cli.run(
        QStringList{"report", "standing-points", "--category", "1", "--series", "2022-01", "--out", out});
    EXPECT_EQ(r.rc, 2);

    // A selection the league does not have is an error with a clear message, not an empty report.
    const std::pair<QStringList, QString> missing[] = {
        {{"standing-points", "--category", "1", "--series", "2022-05", "--division", "1"},
         "La serie 2022-05 no existe en esta liga."},
        {{"standing-points", "--category", "7", "--series", "2022-01", "--division", "1"},
         "La categoria 7 no existe en esta liga."},
        {{"standing-points", "--category", "1", "--series", "2022-01", "--division", "4"},
         "La division 4 no existe en la categoria 1."},
        {{"boxscore", "--series", "2022-01", "--game", "9"}, "El juego 9 no existe en la serie 2022-01."},
        {{"scoresheet", "--series", "2023-01", "--game", "1"}, "El juego 1 no existe en la serie 2023-01."},
    };
    for (const auto& [args, message] : missing) {
        const QString file = cli.dir.filePath("nada.txt");
        // The report subcommand is added in front here, so each table entry starts with its report
        // name.
        r = cli.run(QStringList{"report"} + args + QStringList{"--out", file, "--format", "text"});
        EXPECT_EQ(r.rc, 1) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.trimmed(), message) << args.join(' ').toStdString();
        // Every case writes to the same path, so this also shows that no earlier failing case left
        // a file behind.
        EXPECT_FALSE(QFile::exists(file));
    }
}
