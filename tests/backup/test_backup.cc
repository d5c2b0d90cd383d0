// Backups of a league database: one spreadsheet file per table and view, read back by xlrd.
#include "../export/SpreadsheetReaders.h"

#include "backup/Backup.h"
#include "league/LeagueLoader.h"
#include "platform/db/Connection.h"
#include "platform/export/Cell.h"
#include "support/LeagueFixture.h"
#include "support/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using exporting::SpreadsheetFormat;
using reports::BackupError;
using reports::BackupProgress;
using reports::BackupRequest;
using reports::BackupSummary;

namespace {

// A league database on the private server with its own connection.
struct League {
    // Builds the scratch database from db/league.sql and runs the optional setup SQL on it before
    // anything connects. Only then does it give the connection the database's settings and
    // connect, so the connection's first look at the database already includes the setup.
    explicit League(const QString& prefix, const QString& setup = {})
        : database(prefix, QStringList{"db/league.sql"}), connection(prefix) {
        if (!setup.isEmpty())
            database.exec(setup);
        connection.setSettings(database.settings());
        connection.connect();
    }
    // Runs the SQL on the league's own connection and returns the first column of the first row. A
    // failed query throws, and so does a query that returns no row at all, with the driver's error
    // text.
    QVariant scalar(const QString& sql) {
        QSqlQuery q(connection.database());
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(q.lastError().text().toStdString());
        return q.value(0);
    }
    // Returns the first column of every row as text, in the order the server returns them. No rows
    // gives an empty list; a failed query throws.
    QStringList list(const QString& sql) {
        QSqlQuery q(connection.database());
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // information_schema.tables lists views as well as tables. The first test expects the backup
    // to report its tables in this same order, because the query has no ORDER BY.
    QStringList tables() {
        return list(
            QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = '%1'")
                .arg(database.name()));
    }
    // Headings come back in ordinal_position order, matching the heading row the backup writes.
    // Single quotes in the table name are doubled so the name stays inside one string literal.
    QStringList columns(const QString& table) {
        return list(
            QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = '%1' "
                           "AND table_name = '%2' ORDER BY ordinal_position")
                .arg(database.name(), QString(table).replace('\'', "''")));
    }
    // Declared before connection, so it is built before the connection and destroyed after it.
    testsupport::ScratchDatabase database;
    db::Connection connection;
};

// The 2019 season, copied on the server from the run's shared season once for the program, plus a view
// and a table whose name needs quoting and cannot be a file name as it stands. Dropped when the tests are
// over.
League* seasonLeague = nullptr;

// Built on the first call only; every later call returns the same league, so tests that use it
// share its data and must leave it unchanged. The doubled backtick inside the quoted name is a
// literal backtick, so the odd table is named Rara`s/..:x.
League& season() {
    if (!seasonLeague) {
        seasonLeague = new League("bkmlb");
        copySharedMlb2019(seasonLeague->database.name());
        seasonLeague->database.exec(
            "CREATE VIEW EquiposPorDivision AS SELECT Cod_Division, COUNT(*) AS Equipos FROM Equipos "
            "GROUP BY Cod_Division;"
            "CREATE TABLE `Rara``s/..:x` (Id INT, Nota VARCHAR(20));"
            "INSERT INTO `Rara``s/..:x` VALUES (1, 'uno'), (2, NULL);");
    }
    return *seasonLeague;
}

// Google Test calls TearDown once after every test has run. Resetting the pointer means a later
// season() would build a new league instead of using a deleted one.
struct DropSeason : ::testing::Environment {
    void TearDown() override {
        delete seasonLeague;
        seasonLeague = nullptr;
    }
};
// Registering in a static initializer makes the environment active before any test runs. Google
// Test takes ownership of the object; the returned pointer is kept only so the call has a place to
// run.
[[maybe_unused]] const auto* const dropSeason = ::testing::AddGlobalTestEnvironment(new DropSeason);

// With the defaults, every backup lands in root/"MLB 2019" as .xls files, which is where most
// tests look.
BackupRequest request(const QString& root, const QString& league = QStringLiteral("MLB 2019"),
                      SpreadsheetFormat format = SpreadsheetFormat::Xls) {
    return {league, root, format};
}

// Heading rows come back from the readers as QVariantList, so expected headings are converted to
// the same type before comparing.
QVariantList texts(const QStringList& l) {
    QVariantList out;
    for (const QString& s : l)
        out << s;
    return out;
}

} // namespace

// For each format, backs up the shared season and checks the following: one file per table and
// view in the server's order, headings on every sheet, row counts, the split into sheets, the odd
// file name, and the start and finish progress steps of each table.
TEST(Backup, EveryTableAndViewOfTheSeasonGoesToItsFileRowForRow) {
    League& league = season();
    const QStringList tables = league.tables();
    // A floor on the table count, so a season copy that failed is caught before the per-table
    // checks.
    ASSERT_GE(tables.size(), 22);
    for (SpreadsheetFormat format : {SpreadsheetFormat::Xls, SpreadsheetFormat::Xlsx}) {
        SCOPED_TRACE(exporting::fileExtension(format).toStdString());
        // A fresh folder for each format, removed when the loop iteration ends.
        QTemporaryDir root;
        QList<BackupProgress> steps;
        const BackupSummary summary =
            reports::backupLeague(league.connection, request(root.path(), "MLB 2019", format),
                                  [&](const BackupProgress& p) { steps << p; });
        EXPECT_TRUE(summary.folderCreated);
        // The folder is root/league name with a trailing separator, written in the platform's
        // native separators.
        EXPECT_EQ(summary.folder, QDir::toNativeSeparators(root.filePath("MLB 2019") + "/"));
        ASSERT_EQ(int(summary.tables.size()), tables.size());

        QStringList paths;
        for (const reports::TableBackup& t : summary.tables)
            paths << t.file;
        // Reads all files in one call; the result is indexed like paths, and so like
        // summary.tables.
        const auto files = testexport::readXlrdShapes(paths);
        for (int i = 0; i < tables.size(); ++i) {
            const reports::TableBackup& t = summary.tables[i];
            SCOPED_TRACE(t.table.toStdString());
            EXPECT_EQ(t.table, tables[i]);
            // Backticks in the name are doubled so that Rara`s/..:x still works as a quoted
            // identifier.
            const qint64 count =
                league.scalar("SELECT COUNT(*) FROM `" + QString(t.table).replace("`", "``") + "`")
                    .toLongLong();
            EXPECT_EQ(t.rows, count);
            // Each .xls sheet carries at most 65535 data rows, rounded up, and an empty table
            // still has one sheet. For example, 71683 rows gives (71683 + 65534) / 65535 = 2
            // sheets, and 0 rows gives 0, raised to 1. An .xlsx file always has one sheet.
            const int sheets = std::max<int>(1, int((count + 65534) / 65535));
            ASSERT_EQ(files[i].size(), format == SpreadsheetFormat::Xls ? sheets : 1);
            qint64 rows = 0;
            for (const testexport::XlrdShape& sheet : files[i]) {
                EXPECT_EQ(sheet.firstRow, texts(league.columns(t.table)));
                // Every sheet repeats the heading row, so one row per sheet is not data. The data
                // rows summed over all sheets must equal the table's count.
                rows += sheet.rows - 1;
            }
            EXPECT_EQ(rows, count);
        }
        const auto batters = std::find_if(summary.tables.begin(), summary.tables.end(),
                                          [](const auto& t) { return t.table == "BattersHISTORIAL"; });
        ASSERT_NE(batters, summary.tables.end());
        // 71683 rows is above one .xls sheet's 65535, so this is the table that exercises the
        // split into two sheets.
        EXPECT_EQ(batters->rows, 71683);
        EXPECT_EQ(batters->sheets, format == SpreadsheetFormat::Xls ? 2 : 1);
        // Rara`s/..:x becomes Rara`s_.._x. The slash and colon turn into underscores, while the
        // backtick and the inner dots stay.
        EXPECT_TRUE(
            QFileInfo::exists(root.filePath("MLB 2019/Rara`s_.._x" + exporting::fileExtension(format))));
        EXPECT_TRUE(QFileInfo::exists(
            root.filePath("MLB 2019/EquiposPorDivision" + exporting::fileExtension(format))));

        // Table N of M as it starts and once more with its row count when its file is done.
        ASSERT_GE(steps.size(), 2 * tables.size());
        // Progress numbers tables from 1, so table i is reported as i + 1. The first step found
        // for that number must be the start step, with finished false. The finished step for the
        // same number carries the table's row count.
        for (int i = 0; i < tables.size(); ++i) {
            const auto start = std::find_if(steps.begin(), steps.end(),
                                            [&](const BackupProgress& p) { return p.table == i + 1; });
            ASSERT_NE(start, steps.end());
            EXPECT_EQ(start->name, tables[i]);
            EXPECT_EQ(start->tables, tables.size());
            EXPECT_FALSE(start->finished);
            const auto end = std::find_if(steps.begin(), steps.end(), [&](const BackupProgress& p) {
                return p.table == i + 1 && p.finished;
            });
            ASSERT_NE(end, steps.end());
            EXPECT_EQ(end->rows, summary.tables[i].rows);
        }
    }
}

// Values as the server has them: numbers as numbers, NULL empty, codes, dates and times as text,
// accents and a character beyond 8 bits intact, a logo as its file; an empty table gives its headings.
TEST(Backup, ValuesOfASmallLeagueAndAnEmptyTableReadBack) {
    League league("bkvalues",
                  "INSERT INTO Calendario (ID, Serie, Fecha, Hora, Categoria, Cod_Vis, Nota) VALUES "
                  "(7, '2019-01', '2019-03-28', '13:05:00', 1, '01', 'Niños Ñ€'), (8, NULL, NULL, "
                  "NULL, NULL, NULL, NULL);"
                  "INSERT INTO Equipos (Codigo, Logo) VALUES ('01', X'89504E47');"
                  "INSERT INTO Numeritos (Fecha, Orden, IL) VALUES ('2019-03-28 13:05:07', 3.1, 5.666667);");
    QTemporaryDir root;
    // The league name has a non-ASCII letter, and the folder keeps it as it is.
    reports::backupLeague(league.connection, request(root.path(), "Pequeña"));

    const QList<testexport::XlrdSheet> calendar =
        testexport::readXlrd(root.filePath("Pequeña/Calendario.xls"));
    ASSERT_EQ(calendar.size(), 1);
    // The heading row plus the two inserted rows.
    ASSERT_EQ(calendar[0].rows.size(), 3);
    const QStringList columns = league.columns("Calendario");
    EXPECT_EQ(calendar[0].rows[0], texts(columns));
    // Looks cells up by column name, so the checks do not depend on where the columns sit in the
    // table.
    const auto cell = [&](int row, const char* column) {
        return calendar[0].rows[row][columns.indexOf(column)];
    };
    // The spreadsheet reader returns numbers as doubles, so integer columns are compared with 7.0.
    EXPECT_EQ(cell(1, "ID"), QVariant(7.0));
    EXPECT_EQ(cell(1, "Fecha"), QVariant("2019-03-28"));
    EXPECT_EQ(cell(1, "Hora"), QVariant("13:05:00"));
    EXPECT_EQ(cell(1, "Cod_Vis"), QVariant("01"));
    EXPECT_EQ(cell(1, "Nota"), QVariant("Niños Ñ€"));
    // Suspendido was left out of the INSERT, and its cell holds the 0 the server stored for it.
    EXPECT_EQ(cell(1, "Suspendido"), QVariant(0.0));
    // Every column of row 8 except ID is NULL. Each reads back as an invalid QVariant, meaning an
    // empty cell.
    for (const char* column : {"Serie", "Fecha", "Hora", "Categoria", "Cod_Vis", "Nota"})
        EXPECT_FALSE(cell(2, column).isValid()) << column;

    const QList<testexport::XlrdSheet> teams = testexport::readXlrd(root.filePath("Pequeña/Equipos.xls"));
    // The BLOB is not in the cell. The cell holds the relative path of its file, named after the
    // table, the column and the 1-based data row.
    EXPECT_EQ(teams[0].rows[1][league.columns("Equipos").indexOf("Logo")],
              QVariant("Equipos_archivos/Equipos_Logo_1.png"));

    const QList<testexport::XlrdSheet> lines = testexport::readXlrd(root.filePath("Pequeña/Numeritos.xls"));
    const QStringList lineColumns = league.columns("Numeritos");
    // Datetimes stay text with their seconds, while decimals come back as the doubles 3.1 and
    // 5.666667.
    EXPECT_EQ(lines[0].rows[1][lineColumns.indexOf("Fecha")], QVariant("2019-03-28 13:05:07"));
    EXPECT_EQ(lines[0].rows[1][lineColumns.indexOf("Orden")], QVariant(3.1));
    EXPECT_EQ(lines[0].rows[1][lineColumns.indexOf("IL")], QVariant(5.666667));

    // Nothing is inserted into Jugadores here, so its file has one sheet with only the heading
    // row.
    const QList<testexport::XlrdSheet> empty = testexport::readXlrd(root.filePath("Pequeña/Jugadores.xls"));
    ASSERT_EQ(empty.size(), 1);
    ASSERT_EQ(empty[0].rows.size(), 1);
    EXPECT_EQ(empty[0].rows[0], texts(league.columns("Jugadores")));
}

// Each value read back as the program's own conversion of the Qt driver's value gives it. Hundreds of
// different texts with accents, characters beyond 8 bits and surrogate pairs, each twice, fill a
// shared-string table that runs on over several CONTINUE records; a text of more UTF-8 bytes than a
// cell holds characters stays in its cell; a BIGINT beyond a double's exact range stays its digits.
TEST(Backup, ManyTextsAndNumbersReadBackAsTheServerHasThem) {
    League league("bktexts",
                  "CREATE TABLE Textos (Id BIGINT, Texto TEXT, Monto DECIMAL(14,4), Marca VARBINARY(4));");
    {
        QSqlQuery q(league.connection.database());
        // execBatch binds one QVariantList per placeholder, and row i takes element i of each
        // list. All four lists must therefore have the same length: 1400 rows plus 3.
        ASSERT_TRUE(q.prepare("INSERT INTO Textos VALUES (?, ?, ?, ?)"));
        QVariantList ids, texts, amounts, marks;
        const int distinct = 700;
        // n repeats after 700 rows, so rows i and i + 700 carry the same text, amount and mark.
        // This puts each text in the shared-string table once but uses it twice.
        for (int i = 0; i < 2 * distinct; ++i) {
            const int n = i % distinct;
            ids << qlonglong(i) - 5;
            texts << QStringLiteral("Peña %1 Ñandú € ").arg(n) + QString::fromUtf8("\xF0\x9D\x94\xB8") +
                         QString(n % 60, QChar(0xE9)) + (n % 3 ? QString() : QStringLiteral("fin"));
            // For n = 7 this gives 7 * 37 - 900 = -641 with the fraction 0007, that is -641.0007.
            amounts << QStringLiteral("%1.%2").arg(n * 37 - 900).arg(n % 10000, 4, 10, QChar('0'));
            marks << (n % 4 ? QVariant(QByteArray(1, char(n))) : QVariant(QByteArray("ab")));
        }
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly; -9007199254740992 is
        // -2^53, which it can. The middle row has a NULL id.
        ids << qlonglong(9007199254740993) << QVariant() << qlonglong(-9007199254740992);
        // 20000 é characters are 40000 UTF-8 bytes. The other two values are an empty string and a
        // NULL.
        texts << QString(20000, QChar(0xE9)) << QString("") << QVariant();
        amounts << QString("-0.0001") << QVariant() << QString("9999999999.9999");
        marks << QVariant() << QVariant(QByteArray("\xFF\x00", 2)) << QVariant(QByteArray(""));
        // Bind order must follow the placeholder order: Id, Texto, Monto, Marca.
        for (const QVariantList* column : {&ids, &texts, &amounts, &marks})
            q.addBindValue(*column);
        ASSERT_TRUE(q.execBatch()) << q.lastError().text().toStdString();
    }
    QTemporaryDir root;
    reports::backupLeague(league.connection, request(root.path()));

    // The expected rows come from exporting::toCell applied to each driver value, with the heading
    // row first. The test therefore checks that the file matches the program's own conversion, not
    // a fixed table.
    QList<QVariantList> expected{texts(league.columns("Textos"))};
    QSqlQuery q(league.connection.database());
    ASSERT_TRUE(q.exec("SELECT * FROM Textos"));
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < 4; ++c) {
            const exporting::Cell cell = exporting::toCell(q.value(c));
            // Number becomes a double, Text becomes a string, and any other kind becomes an
            // invalid QVariant, which is how the reader gives an empty cell.
            row << (cell.kind == exporting::Cell::Kind::Number ? QVariant(cell.number)
                    : cell.kind == exporting::Cell::Kind::Text ? QVariant(cell.text)
                                                               : QVariant());
        }
        expected << row;
    }
    // One heading row, 2 × 700 batch rows and the 3 edge rows.
    ASSERT_EQ(expected.size(), 1 + 2 * 700 + 3);
    EXPECT_EQ(expected.back()[0], QVariant(-9007199254740992.0));
    // 2^53 + 1 comes out of toCell as its digits in text; -2^53 comes out as a number.
    EXPECT_EQ(expected[expected.size() - 3][0], QVariant("9007199254740993"));

    const QList<testexport::XlrdSheet> book = testexport::readXlrd(root.filePath("MLB 2019/Textos.xls"));
    ASSERT_EQ(book.size(), 1);
    ASSERT_EQ(book[0].rows.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(book[0].rows[r].value(c), expected[r][c]) << "row " << r << " column " << c;
}

namespace {
// When the file cannot be opened, it returns the text "(no file)". A comparison with expected
// bytes then fails and shows that no file was found.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}
} // namespace

// Logos (BLOBs) and texts longer than a cell holds go whole to files of their own beside the sheet, the
// cell naming the file; a text of exactly a cell's length stays in its cell. A second run with fewer
// such values leaves no file of the first behind.
TEST(Backup, ValuesACellCannotHoldGoWholeToFilesBesideTheSheet) {
    League league("bkbig", "CREATE TABLE Notas (Id INT, Texto LONGTEXT);");
    QByteArray logo("\x89PNG\r\n\x1a\n");
    // Pads the logo to 40000 bytes with the pattern i * 7 % 256, far more than a cell can hold.
    for (int i = 0; logo.size() < 40000; ++i)
        logo.append(char(i * 7 % 256));
    const QString longText = QString(40000, u'á') + "fin";
    // Exactly a cell's length. This value must stay in its cell and must not get a file.
    const QString fullCell = QString(exporting::kMaxCellChars, u'x');
    {
        QSqlQuery q(league.connection.database());
        // Team 02 has a NULL logo, which gives an empty cell and no file.
        ASSERT_TRUE(q.prepare("INSERT INTO Equipos (Codigo, Nombre, Logo) VALUES ('01', 'Tigres', ?), "
                              "('02', 'Leones', NULL), ('03', 'Osos', ?)"));
        q.addBindValue(logo);
        q.addBindValue(QByteArray("\xFF\xD8\xFF\xE0jpeg"));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.prepare("INSERT INTO Notas VALUES (1, ?), (2, ?), (3, 'corto')"));
        q.addBindValue(longText);
        q.addBindValue(fullCell);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    for (SpreadsheetFormat format : {SpreadsheetFormat::Xls, SpreadsheetFormat::Xlsx}) {
        const QString ext = exporting::fileExtension(format);
        SCOPED_TRACE(ext.toStdString());
        QTemporaryDir root;
        const BackupSummary summary =
            reports::backupLeague(league.connection, request(root.path(), "Grande", format));
        // Two logos and one long text give 3; the full-length text is not counted.
        EXPECT_EQ(summary.valuesInFiles(), 3);
        EXPECT_EQ(reports::completedMessage(summary),
                  "Backup Completado con Exito.!!!\nValores guardados enteros en archivos aparte porque no "
                  "caben en una celda: 3. Estan en las carpetas <tabla>_archivos; la celda dice el nombre "
                  "del archivo.");
        const QDir folder(root.filePath("Grande"));
        EXPECT_EQ(fileBytes(folder.filePath("Equipos_archivos/Equipos_Logo_1.png")), logo);
        // Files are named table_column_row with the 1-based data row, so the third team's logo is
        // _3. Its extension differs from the first logo's.
        EXPECT_EQ(fileBytes(folder.filePath("Equipos_archivos/Equipos_Logo_3.jpg")), "\xFF\xD8\xFF\xE0jpeg");
        EXPECT_EQ(QString::fromUtf8(fileBytes(folder.filePath("Notas_archivos/Notas_Texto_1.txt"))),
                  longText);
        // Only the long text got a file; row 2's full-length text did not.
        EXPECT_EQ(QDir(folder.filePath("Notas_archivos")).entryList(QDir::Files),
                  QStringList{"Notas_Texto_1.txt"});

        const int logoColumn = int(league.columns("Equipos").indexOf("Logo"));
        QStringList logos, notes;
        // .xls files are read through xlrd. .xlsx files go through the LibreOffice reader, which
        // returns text per file, per sheet and per row.
        if (format == SpreadsheetFormat::Xls) {
            const auto teams = testexport::readXlrd(folder.filePath("Equipos" + ext));
            const auto notas = testexport::readXlrd(folder.filePath("Notas" + ext));
            for (const QVariantList& row : teams[0].rows)
                logos << row[logoColumn].toString();
            for (const QVariantList& row : notas[0].rows)
                notes << row[1].toString();
        } else {
            const auto files = testexport::readLibreOffice(
                {folder.filePath("Equipos" + ext), folder.filePath("Notas" + ext)});
            for (const QStringList& row : files[0][0])
                logos << row[logoColumn];
            for (const QStringList& row : files[1][0])
                notes << row[1];
        }
        EXPECT_EQ(logos, (QStringList{"Logo", "Equipos_archivos/Equipos_Logo_1.png", "",
                                      "Equipos_archivos/Equipos_Logo_3.jpg"}));
        EXPECT_EQ(notes, (QStringList{"Texto", "Notas_archivos/Notas_Texto_1.txt", fullCell, "corto"}));
    }

    // Without the big values, the next run keeps none of their files.
    QTemporaryDir root;
    // The first run into this root still has the big values, so it creates both _archivos folders.
    reports::backupLeague(league.connection, request(root.path()));
    league.database.exec("UPDATE Equipos SET Logo = NULL; DELETE FROM Notas WHERE Id = 1;");
    // Same root and league as the run before, with no big values left.
    const BackupSummary again = reports::backupLeague(league.connection, request(root.path()));
    EXPECT_EQ(again.valuesInFiles(), 0);
    EXPECT_EQ(reports::completedMessage(again), "Backup Completado con Exito.!!!");
    // The second run removed both _archivos folders that the first run created.
    EXPECT_FALSE(QFileInfo::exists(root.filePath("MLB 2019/Equipos_archivos")));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("MLB 2019/Notas_archivos")));
}

TEST(Backup, ASecondRunReplacesTheFilesAndKeepsThoseOfDroppedTables) {
    // Extra exists only for the first run, and Tipos_Series gets three rows, one of which is
    // deleted before the second run.
    League league("bkagain",
                  "CREATE TABLE Extra (Id INT); INSERT INTO Tipos_Series VALUES ('01', 'A'), ('02', 'B'), "
                  "('03', 'C');");
    QTemporaryDir root;
    const BackupSummary first = reports::backupLeague(league.connection, request(root.path()));
    EXPECT_TRUE(first.folderCreated);
    league.database.exec("DELETE FROM Tipos_Series WHERE Codigo = '02'; DROP TABLE Extra;");
    const BackupSummary second = reports::backupLeague(league.connection, request(root.path()));
    // The folder already existed, so it is not reported as created.
    EXPECT_FALSE(second.folderCreated);
    EXPECT_EQ(second.folder, first.folder);
    // Tipos_Series is rewritten without row 02. Codes come back as text, not as numbers.
    EXPECT_EQ(testexport::readXlrd(root.filePath("MLB 2019/Tipos_Series.xls"))[0].rows,
              (QList<QVariantList>{{"Codigo", "Descripcion"}, {"01", "A"}, {"03", "C"}}));
    // Dropping the table does not delete its file.
    EXPECT_TRUE(QFileInfo::exists(root.filePath("MLB 2019/Extra.xls")));
    // Nothing else in the folder: one file per table, no scratch files left.
    QStringList expected;
    for (const QString& t : league.tables())
        expected << t + ".xls";
    expected << "Extra.xls";
    expected.sort();
    // QDir::Hidden is included so that any hidden scratch file left behind would show up in the
    // list.
    EXPECT_EQ(QDir(root.filePath("MLB 2019")).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// All tables are read in the snapshot of the run's start: a row written meanwhile is not in the files.
TEST(Backup, RowsWrittenDuringTheRunAreNotCopied) {
    League league("bksnapshot", "CREATE TABLE Cambios (Id INT); INSERT INTO Cambios VALUES (1);");
    QTemporaryDir root;
    bool written = false;
    // The insert goes through the scratch database's own exec while the backup is running, at its
    // first progress call; written limits it to one insert.
    reports::backupLeague(league.connection, request(root.path()), [&](const BackupProgress&) {
        if (!written)
            league.database.exec("INSERT INTO Cambios VALUES (2);");
        written = true;
    });
    // The server holds the new row, but the file written during the run does not.
    EXPECT_EQ(league.scalar("SELECT COUNT(*) FROM Cambios").toInt(), 2);
    EXPECT_EQ(testexport::readXlrd(root.filePath("MLB 2019/Cambios.xls"))[0].rows,
              (QList<QVariantList>{{"Id"}, {1.0}}));
}

// Checks safeFileName on its own, then that real backups with hostile names each create exactly
// one folder directly under the root.
TEST(Backup, LeagueNamesStayOneFolderInsideTheRoot) {
    League league("bknames");
    const struct {
        const char* league;
        const char* folder;
    } cases[] = {{"../fuera", "___fuera"},
                 {"..", "__"},
                 {"a/b\\c:d", "a_b_c_d"},
                 {" .oculta. ", "__oculta__"},
                 {"con", "_con"},
                 {"Liga del Sur", "Liga del Sur"},
                 {"", "_"},
                 {"Liga*?\"<>|", "Liga______"}};
    QTemporaryDir outer;
    // The root does not exist before the first backup.
    const QString root = outer.filePath("KELMARO-BACKUP");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.league);
        EXPECT_EQ(reports::safeFileName(QString::fromUtf8(c.league)), QString::fromUtf8(c.folder));
    }
    for (const char* name : {"../fuera", "..", "a/b\\c:d"}) {
        SCOPED_TRACE(name);
        const BackupSummary s =
            reports::backupLeague(league.connection, request(root, QString::fromUtf8(name)));
        // After cleanPath, the folder's parent must be the root itself, so no name can climb out
        // of it or nest deeper.
        EXPECT_EQ(QFileInfo(QDir::cleanPath(s.folder)).absolutePath(), QDir(root).absolutePath());
    }
    // Only the backup root beside the test's folder; only the three league folders inside it.
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"KELMARO-BACKUP"});
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"__", "___fuera", "a_b_c_d"}));
}

// The league connection killed from another one: as a table starts (the ping notices) and halfway
// through the rows of BattersHISTORIAL (its file is not written). The files before it stay.
TEST(Backup, AKilledConnectionStopsAtThatTableWithTheError) {
    // Kills the backup's connection at three points: as BattersHISTORIAL starts, after 20000 of
    // its rows, and as the first table starts.
    League& league = season();
    const QStringList tables = league.tables();
    // Must not be the first table, so that files written before the kill can be checked.
    const int batters = int(tables.indexOf("BattersHISTORIAL"));
    ASSERT_GT(batters, 0);
    const struct {
        int table;
        // c.table is 0-based, while progress reports p.table 1-based, hence c.table + 1 below.
        qint64 atRows;    // 0: as the table starts
        const char* text; // in the error's text
    } cases[] = {{batters, 0, "Se perdio la conexion"},
                 {batters, 20000, "connection"},
                 {0, 0, "Se perdio la conexion"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.table).arg(c.atRows).toStdString());
        // A separate connection for the backup, so the league's own connection stays alive to send
        // KILL and survives it.
        db::Connection victim("bkvictim");
        victim.setSettings(league.database.settings());
        QSqlQuery id(victim.database());
        // The server id of the victim connection, which KILL CONNECTION needs.
        ASSERT_TRUE(id.exec("SELECT CONNECTION_ID()") && id.next());
        const qlonglong victimId = id.value(0).toLongLong();

        QTemporaryDir root;
        bool killed = false;
        try {
            reports::backupLeague(victim, request(root.path()), [&](const BackupProgress& p) {
                // Fires once, on the first step for that table that is not its finish step and has
                // reached atRows; an atRows of 0 matches the start step.
                if (!killed && p.table == c.table + 1 && p.rows >= c.atRows && !p.finished) {
                    QSqlQuery kill(league.connection.database());
                    ASSERT_TRUE(kill.exec(QStringLiteral("KILL CONNECTION %1").arg(victimId)));
                    killed = true;
                }
            });
            // Reached only if backupLeague returned without throwing.
            ADD_FAILURE() << "the backup went on after its connection was killed";
        } catch (const BackupError& e) {
            EXPECT_TRUE(killed);
            EXPECT_EQ(e.table(), tables[c.table]);
            EXPECT_TRUE(e.text().contains(c.text, Qt::CaseInsensitive)) << e.text().toStdString();
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Backup detenido en la tabla " +
                                                               tables[c.table] + ": "));
            // done() holds only the tables finished before the kill, so its size equals the killed
            // table's 0-based index.
            ASSERT_EQ(int(e.done().tables.size()), c.table);
            QStringList written;
            for (int i = 0; i < c.table; ++i)
                written << reports::safeFileName(tables[i]) + ".xls";
            written.sort();
            EXPECT_EQ(QDir(root.filePath("MLB 2019")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      written);
        }
    }
}
