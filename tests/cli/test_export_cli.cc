// kelmaro-cli export-stats and backup.
#include "../export/SpreadsheetReaders.h"

#include "support/CentralFixture.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the first four bytes, or an empty array when the file cannot be opened, so a missing
// file fails the prefix check.
QByteArray head(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

// One category, one 2022 series, one team and one player with a single batting line and no
// pitching lines.
const char* const ExportLeague = R"(
INSERT INTO CATEGORIAS VALUES (1,'Juvenil',15,18,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria) VALUES ('2022-01','Serie de Verano',1);
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES ('01','01','Tigres',1,1);
INSERT INTO Jugadores (Codigo,Nombre,Apellidos,Cod_Equipo,CodigoLiga,Status) VALUES
 ('101','Ana','Uno','01','01','A');
INSERT INTO BattersHISTORIAL (Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS) VALUES
 ('101','2022-03-01','2022-01',1,'1',1,5,3,1,1,1,0,0,0,1,1,0,1,1,0,0);
)";

} // namespace

TEST(ExportCli, BothGridsUnderTheNamesTheDialogsOffer) {
    const CliLeague league(ExportLeague, "KELMARO_EXPORT_PW");
    QTemporaryDir out;
    // Each format's arguments, the two files it must write, and the leading bytes each file must
    // start with.
    const struct {
        QStringList args;
        QStringList files;
        const char* magic;
    } cases[] = {
        {{"--series", "2022-01", "--format", "xls"},
         {"Estadisticas Bateo.XLS", "Estadisticas Picheo.XLS"},
         "\xD0\xCF\x11\xE0"},
        {{"--series", "2022-01", "--format", "xlsx"},
         {"Estadisticas Bateo.xlsx", "Estadisticas Picheo.xlsx"},
         "PK"},
        {{"--year", "2022", "--format", "pdf"},
         {"Numeritos BATEO Año 2022 (Beta Liga).PDF", "Numeritos PICHEO Año 2022 (Beta Liga).PDF"},
         "%PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // c.args[3] is the --format value, so each format writes into its own subfolder.
        const QString folder = out.filePath(c.args[3]);
        const CliResult r = league.run(QStringList{"export-stats", "--category", "1"} + c.args +
                                       QStringList{"--out-dir", folder});
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        QStringList printed;
        for (const QString& f : c.files) {
            printed << QDir::toNativeSeparators(QDir(folder).filePath(f));
            EXPECT_TRUE(head(QDir(folder).filePath(f)).startsWith(c.magic)) << f.toStdString();
        }
        // stdout lists exactly the written paths, one per line, in native separators, batting
        // first.
        EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts), printed);
    }

    // The batting sheet read back: the grid's headings and the player's line.
    const QList<testexport::XlrdSheet> bateo =
        testexport::readXlrd(out.filePath("xls/Estadisticas Bateo.XLS"));
    // A heading row and the one player's row.
    ASSERT_EQ(bateo[0].rows.size(), 2);
    EXPECT_EQ(bateo[0].rows[0].value(0), QVariant("Jugador"));
    EXPECT_EQ(bateo[0].rows[0].size(), 22);
    EXPECT_EQ(bateo[0].rows[0].last(), QVariant("Tipo"));
    // The last column holds 1, as seeded in TipoJuego.
    EXPECT_EQ(bateo[0].rows[1].last(), QVariant(1.0));
    EXPECT_EQ(bateo[0].rows[1].value(0), QVariant("Uno, Ana"));
    // 1 hit in 3 at-bats is .333, written as 333.
    EXPECT_EQ(bateo[0].rows[1].value(17), QVariant(333.0)); // AVG
    // No pitching lines were seeded, so the pitching sheet has only its heading row.
    EXPECT_EQ(testexport::readXlrd(out.filePath("xls/Estadisticas Picheo.XLS"))[0].rows.size(),
              1); // headings

    // An unknown format, no --out-dir, and --year with --series are usage errors.
    for (const QStringList& bad :
         {QStringList{"--series", "2022-01", "--format", "csv", "--out-dir", "x"},
          QStringList{"--series", "2022-01", "--format", "xls"},
          QStringList{"--year", "2022", "--series", "2022-01", "--format", "xls", "--out-dir", "x"}}) {
        EXPECT_EQ(league.run(QStringList{"export-stats", "--category", "1"} + bad).rc, 2)
            << bad.join(' ').toStdString();
    }
    // A well-formed series the league lacks fails at run time with its own message.
    const CliResult missing = league.run(
        {"export-stats", "--category", "1", "--series", "2023-01", "--format", "xls", "--out-dir", "x"});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_EQ(missing.err.trimmed(), "La serie 2023-01 no existe en esta liga.");
}

TEST(BackupCli, OneLinePerTableWithItsRows) {
    const CliLeague league(ExportLeague, "KELMARO_EXPORT_PW");
    QTemporaryDir out;
    for (const char* format : {"xls", "xlsx"}) {
        SCOPED_TRACE(format);
        const QString dir = out.filePath(format);
        const CliResult r = league.run({"backup", "--dir", dir, "--format", format});
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // Files go under a subfolder named after the league.
        const QStringList files = QDir(dir + "/Beta Liga").entryList(QDir::Files);
        // One stdout line per written file, each "table<TAB>rows"; empty tables are exported too,
        // as Resultados with 0 shows.
        EXPECT_EQ(lines.size(), files.size());
        EXPECT_GT(lines.size(), 10);
        EXPECT_TRUE(lines.contains("Jugadores\t1"));
        EXPECT_TRUE(lines.contains("BattersHISTORIAL\t1"));
        EXPECT_TRUE(lines.contains("Resultados\t0"));
        EXPECT_TRUE(files.contains(QStringLiteral("Jugadores.") + format));
    }
    // csv is refused, and so is a call with neither --dir nor --format.
    EXPECT_EQ(league.run({"backup", "--dir", out.path(), "--format", "csv"}).rc, 2);
    EXPECT_EQ(league.run({"backup"}).rc, 2);
}
