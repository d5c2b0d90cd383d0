/*
 * Tests the league import path: the CSV reader's quoting and NULL rules, the SQL script splitter
 * and identifier quoting, gzip inflation, and the loader that fills a table from a folder of
 * .csv.gz dumps or creates tables from a script. Helpers compress text in memory with zlib and
 * write it to a temporary folder, so each loader test reads real gzip files. LoaderTest gives each
 * test a fresh scratch database holding one table, Muestra, which rows() reads back as text.
 * Failures arrive as db::DbError, whose text must begin with the file's name, and a failed load
 * must leave the table empty.
 */
#include "league/CsvReader.h"
#include "league/Gzip.h"
#include "league/LeagueLoader.h"
#include "league/SqlScript.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Services.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using league::CsvReader;
using league::LeagueLoader;

namespace {

// readAll maps both a null QVariant and a null QString to this marker, so an expected empty string
// "" and an expected NULL never compare equal.
const QString N = QStringLiteral("<NULL>"); // marks an expected NULL field

// Makes one gzip member in a single deflate call: windowBits 16 + MAX_WBITS selects the gzip
// wrapper instead of zlib's. Failures are reported with EXPECT, so the test goes on with whatever
// bytes came out.
QByteArray gzip(const QByteArray& plain) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    QByteArray out(int(deflateBound(&z, uLong(plain.size()))), '\0');
    // zlib's next_in is not const, hence the cast; deflate only reads the input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// ASSERT_TRUE in a void helper returns only from this helper. QFile closes at scope end and
// flushes the bytes before the caller uses the path.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Pulls records with next() until it returns false, turning each field into its text or N. The
// name "t.csv" is the one the malformed-input test expects at the start of error texts.
QList<QStringList> readAll(const QByteArray& csv) {
    CsvReader reader(csv, QStringLiteral("t.csv"));
    QList<QStringList> records;
    QVector<QVariant> fields;
    while (reader.next(fields)) {
        QStringList r;
        for (const QVariant& f : fields)
            r << (f.isNull() || f.toString().isNull() ? N : f.toString()); // the driver binds both as NULL
        records << r;
    }
    return records;
}

} // namespace

// Unquoted \N is NULL while a quoted "\N" or \Nx stays literal text, and ,"", gives three empty
// strings, not NULLs. A leading BOM is dropped and UTF-8 is decoded. A missing final line end
// still yields the last record, and empty data yields none.
TEST(CsvReader, ReadsQuotingNullsAndLineEnds) {
    struct Case {
        const char* name;
        QByteArray csv;
        QList<QStringList> records;
    };
    const Case cases[] = {
        {"comma and doubled quote", "1,\"a, \"\"b\"\"\",x\r\n", {{"1", "a, \"b\"", "x"}}},
        {"unquoted \\N is NULL, quoted is text", "\\N,\"\\N\",\\Nx\r\n", {{N, "\\N", "\\Nx"}}},
        {"empty is not NULL", ",\"\",\r\n", {{"", "", ""}}},
        {"line break inside quotes", "\"l1\r\nl2\",b\r\nc,d\r\n", {{"l1\r\nl2", "b"}, {"c", "d"}}},
        {"no final line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"LF line ends", "a\nb\n", {{"a"}, {"b"}}},
        {"UTF-8 and BOM",
         "\xEF\xBB\xBF"
         "Mu\xC3\xB1oz,\"Jos\xC3\xA9\"\r\n",
         {{"Muñoz", "José"}}},
        {"empty data", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.csv), c.records) << c.name;
}

TEST(CsvReader, RejectsMalformedInputWithItsLine) {
    const QByteArray cases[] = {
        "a,b\r\n\"open,c\r\n", // quote never closed
        "a,b\r\n\"x\"y,c\r\n", // text after the closing quote
        "a,b\r\nx\"y\",c\r\n", // quote inside an unquoted field
        "a,b\r\nx,c\ry,d\r\n", // bare carriage return
    };
    for (const QByteArray& csv : cases) {
        try {
            readAll(csv);
            ADD_FAILURE() << "accepted: " << csv.toStdString();
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.text().startsWith("t.csv, linea 2:")) << e.text().toStdString();
        }
    }
}

TEST(SqlScript, SplitsOnlyAtStatementEnds) {
    struct Case {
        QString script;
        QStringList statements;
    };
    const Case cases[] = {
        {"SELECT 1; SELECT 2", {"SELECT 1", "SELECT 2"}},
        {"SELECT ';', \";\", `a;b`;;", {"SELECT ';', \";\", `a;b`"}},
        {"SELECT 'it\\'s;', 'a'';b'; SELECT 3", {"SELECT 'it\\'s;', 'a'';b'", "SELECT 3"}},
        {"-- header; not a statement\nSELECT 1; # note;\nSELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"SELECT 1 /* ; */ + 2; /*!40101 SET x=1 */;", {"SELECT 1 /* ; */ + 2", "/*!40101 SET x=1 */"}},
        {"SELECT 5--1;", {"SELECT 5--1"}}, // "--" without a space is arithmetic
        {" ;\n -- only a comment\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(league::splitSqlScript(c.script), c.statements) << c.script.toStdString();
}

// The cases show that a leading underscore and later digits are accepted, while empty names, a
// leading digit, spaces, backticks, semicolons, hyphens and non-ASCII letters throw DbError.
TEST(SqlScript, QuotesOnlyPlainIdentifiers) {
    EXPECT_EQ(league::quotedIdentifier("Numeritos"), "`Numeritos`");
    EXPECT_EQ(league::quotedIdentifier("_col9"), "`_col9`");
    for (const QString bad : {"", "9a", "a b", "a`b", "a;DROP TABLE x", "Año", "a-b"})
        EXPECT_THROW(league::quotedIdentifier(bad), db::DbError) << bad.toStdString();
}

// Two concatenated gzip members must inflate to both texts in order. Cutting the last 4 bytes
// removes part of the gzip trailer, which must be detected.
TEST(Gzip, InflatesConcatenatedMembersAndRejectsDamage) {
    const QByteArray one = gzip("primero,1\r\n");
    EXPECT_EQ(league::gunzip(one + gzip("segundo,2\r\n"), "x.gz"), "primero,1\r\nsegundo,2\r\n");
    const QByteArray big(300000, 'z'); // grows the output buffer past its first guess
    EXPECT_EQ(league::gunzip(gzip(big), "x.gz"), big);
    EXPECT_THROW(league::gunzip(one.left(one.size() - 4), "x.gz"), db::DbError); // truncated
    EXPECT_THROW(league::gunzip("not gzip at all", "x.gz"), db::DbError);
}

namespace {
class LoaderTest : public ::testing::Test {
protected:
    // Each test gets a new scratch database with Muestra; the primary key on id is what makes the
    // duplicate-key case fail.
    void SetUp() override {
        database = std::make_unique<testsupport::ScratchDatabase>("loader");
        database->exec("CREATE TABLE Muestra (id INT PRIMARY KEY, texto VARCHAR(40), numero INT NULL,"
                       " nota VARCHAR(20) NULL);");
        connection.setSettings(database->settings());
        ASSERT_TRUE(dir.isValid());
    }

    // The loader reads compressed dumps, so the CSV is gzipped before writing. Writing the same
    // name again overwrites the previous file.
    QString put(const QString& name, const QByteArray& csv) {
        const QString path = dir.filePath(name);
        writeFile(path, gzip(csv));
        return path;
    }

    // id -> "texto|numero|nota" with NULL spelled out.
    QStringList rows() {
        db::Query q;
        q.setConnection(&connection);
        // COALESCE prints NULL as '<NULL>', the same marker as N, so an empty texto still shows as
        // nothing between the bars.
        q.setSql(
            "SELECT id, COALESCE(texto,'<NULL>') t, COALESCE(numero,'<NULL>') n, COALESCE(nota,'<NULL>') o"
            " FROM Muestra ORDER BY id");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.text("id") + "|" + q.text("t") + "|" + q.text("n") + "|" + q.text("o");
        return out;
    }

    std::unique_ptr<testsupport::ScratchDatabase> database;
    db::Connection connection{"LIGA"};
    QTemporaryDir dir;
};
} // namespace

// The fixture covers a quoted field with a comma and doubled quotes, unquoted and quoted \N, a
// line break inside quotes, UTF-8 text and an empty unquoted field. otros.csv.gz matches no table
// and is reported as skipped. Muestra.csv is not gzipped and is neither loaded nor listed as
// skipped.
TEST_F(LoaderTest, LoadsFixtureWithEveryBatchSize) {
    // Header in another order than the table's, to show the header names the columns.
    put("Muestra.csv.gz", "nota,id,texto,numero\r\n"
                          "\"\",1,\"Perez, \"\"El Gato\"\"\",\\N\r\n"
                          "\\N,2,\"dos\r\nlineas\",7\r\n"
                          "x,3,Mu\xC3\xB1oz,-1\r\n"
                          "y,4,,0\r\n"
                          "z,5,\"\\N\",5\r\n");
    put("otros.csv.gz", "a\r\n1\r\n");
    writeFile(dir.filePath("Muestra.csv"), "not a dump");
    const QStringList expected{
        "1|Perez, \"El Gato\"|<NULL>|", "2|dos\r\nlineas|7|<NULL>", "3|Muñoz|-1|x", "4||0|y", "5|\\N|5|z",
    };
    // Five rows with batch sizes 1, 2, 3 and 1000 give one row per statement, uneven splits
    // (2+2+1, 3+2) and one single batch. TRUNCATE makes each pass start empty, so the reused ids
    // never collide.
    for (int batch : {1, 2, 3, 1000}) {
        database->exec("TRUNCATE TABLE Muestra;");
        const league::LoadStats stats = LeagueLoader(batch).loadFolder(connection, dir.path());
        EXPECT_EQ(stats.rows, 5) << batch;
        EXPECT_EQ(stats.tables, 1) << batch;
        ASSERT_EQ(stats.perTable.size(), 1);
        EXPECT_EQ(stats.perTable[0].table, "Muestra");
        EXPECT_EQ(stats.skipped, QStringList{"otros.csv.gz"});
        EXPECT_EQ(rows(), expected) << "batch " << batch;
    }
}

// Each bad file must throw DbError naming the file and containing the given part, and afterwards
// the table must still be empty.
TEST_F(LoaderTest, ErrorsNameTheFileAndLeaveTheTableEmpty) {
    struct Case {
        const char* name;
        QByteArray csv;
        QString message; // part of the error text
    };
    const Case cases[] = {
        {"short row", "id,texto\r\n1,a\r\n2\r\n", "Muestra.csv.gz, linea 3: 1 campos, la cabecera tiene 2."},
        {"spliced header", "id,`texto`\r\n1,a\r\n", "no valido: \"`texto`\""},
        {"unknown column", "id,color\r\n1,a\r\n", "Unknown column 'color'"},
        // Rows 1-2 are sent before the server rejects row 3: the transaction must undo them.
        {"server rejects a value", "id,numero\r\n1,1\r\n2,2\r\n3,tres\r\n", "numero"},
        {"duplicate key", "id\r\n1\r\n1\r\n", "Duplicate entry '1'"},
        {"no header", "", "falta la fila de cabecera"},
    };
    for (const Case& c : cases) {
        const QString path = put("Muestra.csv.gz", c.csv);
        try {
            LeagueLoader(1).loadTable(connection, "Muestra", path);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.text().startsWith("Muestra.csv.gz")) << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.message)) << c.name << ": " << e.text().toStdString();
        }
        // An empty result proves nothing stayed behind, even in cases where some rows reached the
        // server before the failure.
        EXPECT_EQ(rows(), QStringList{}) << c.name;
    }
}

// The script has semicolons and "--" inside string literals, a comment line, a trailing # comment
// and a backtick-quoted keyword column. Success means a holds exactly ';' and '--' and b exists
// empty.
TEST_F(LoaderTest, CreatesSchemaFromScript) {
    const QString script = dir.filePath("schema.sql");
    writeFile(script, "-- two tables; one row\n"
                      "CREATE TABLE a (x VARCHAR(5));\n"
                      "INSERT INTO a VALUES (';'), ('--');\n"
                      "CREATE TABLE b (`FROM` INT); # trailing comment\n");
    LeagueLoader::createSchema(connection, script);
    db::Query q;
    q.setConnection(&connection);
    q.setSql("SELECT GROUP_CONCAT(x ORDER BY x SEPARATOR ' ') v, (SELECT COUNT(*) FROM b) nb FROM a");
    q.open();
    EXPECT_EQ(q.text("v"), "-- ;");
    EXPECT_EQ(q.text("nb"), "0");

    // The second script creates c and then fails on the existing table a. The error must start
    // with the script's file name and quote the failing statement.
    writeFile(script, "CREATE TABLE c (x INT);\nCREATE TABLE a (y INT);\n");
    try {
        LeagueLoader::createSchema(connection, script);
        ADD_FAILURE() << "second CREATE TABLE a accepted";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().startsWith("schema.sql: ")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("CREATE TABLE a (y INT)")) << e.text().toStdString();
    }
}
