// A small generated league, loaded into the private server: every game's tables must agree with each
// other, and the same seed must give the same files.
#include "demo/BulkLoader.h"
#include "demo/CsvGzWriter.h"
#include "demo/LeagueDatabase.h"
#include "demo/LeagueModel.h"
#include "demo/LeagueWriter.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "stats/Lideres.h"
#include "support/Services.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The preset is applied first and the seed and today's date after it, so the preset cannot
// overwrite them. Every league in these tests is the small preset and differs only by seed.
demo::LeagueOptions smallLeague(quint64 seed) {
    demo::LeagueOptions o;
    o.applyPreset(QStringLiteral("small"));
    o.seed = seed;
    o.today = QDate(2026, 6, 15);
    return o;
}

// SHA-1 of every table file of a folder, by file name.
QMap<QString, QByteArray> checksums(const QString& folder) {
    // QMap keeps names sorted, so two maps compare equal only when they hold the same file names
    // with the same hashes.
    QMap<QString, QByteArray> sums;
    const QDir dir(folder);
    // QDir::Files skips subfolders, so only files lying directly in the folder are hashed.
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        // A failed open is reported, but the loop goes on. The unopened file reads as empty, so it
        // still gets an entry.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        sums.insert(name, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return sums;
}

// One database serves every test of the suite. SetUpTestSuite generates and loads it once, the
// tests query it through the shared static connection, and TearDownTestSuite drops it.
class GeneratedLeague : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work = new QTemporaryDir;
        // The process id keeps concurrent test runs on one server apart: process 4242 uses
        // "demo_test_4242".
        database = QStringLiteral("demo_test_%1").arg(QCoreApplication::applicationPid());
        // Seed 11 fixes the league these tests see, and its data must satisfy every query below.
        const demo::LeagueModel model = demo::LeagueModel::build(smallLeague(11));
        const demo::LeagueDatabase builder(testsupport::serverSettings(),
                                           testsupport::sourcePath(QStringLiteral("db/league.sql")));
        // The builder gets a folder inside the temporary directory, so its files go away together
        // with that directory.
        builder.build(model, database, work->filePath(QStringLiteral("liga")));
        // The connection is set up only after build() has created the database it names.
        connection = new db::Connection(QStringLiteral("DEMO"));
        connection->setSettings(testsupport::serverSettings(database));
    }
    // The suite's connection is deleted first. The database is then dropped through a separate
    // connection made with the server settings alone, the same settings the builder got.
    static void TearDownTestSuite() {
        delete connection;
        db::Connection admin(QStringLiteral("DEMO-ADMIN"));
        admin.setSettings(testsupport::serverSettings());
        league::LeagueLoader::dropDatabase(admin, database);
        // Deleting the QTemporaryDir removes the folder and every file written into it.
        delete work;
    }

    // Runs one query on the suite's connection and returns the field named first. Every query in
    // this suite yields a single value, such as a COUNT or a SUM.
    static QVariant scalar(const QString& sql) {
        db::Query q;
        q.setConnection(connection);
        q.setSql(sql);
        q.open();
        return q.value(q.fieldNames().first());
    }

    // These are allocated in SetUpTestSuite and freed in TearDownTestSuite. Being static, they are
    // shared by every test of the suite.
    static QTemporaryDir* work;
    static QString database;
    static db::Connection* connection;
};

QTemporaryDir* GeneratedLeague::work = nullptr;
QString GeneratedLeague::database;
db::Connection* GeneratedLeague::connection = nullptr;

// Each query counts one kind of case. A count of 0 means the generated league lacks that kind.
TEST_F(GeneratedLeague, HasTheKindsOfGameTheReportsShow) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"games with lines", "SELECT COUNT(DISTINCT JuegoNumero) FROM Numeritos"},
        {"a tie", "SELECT COUNT(*) FROM Resultados WHERE CarVis = CarHom"},
        {"a forfeit", "SELECT COUNT(*) FROM Resultados WHERE FortFiet = 'S'"},
        {"an exhibition", "SELECT COUNT(*) FROM BattersHISTORIAL WHERE TipoJuego <> '1'"},
        {"a suspended game", "SELECT COUNT(*) FROM Calendario WHERE Suspendido = 1"},
        {"a save", "SELECT SUM(JS) FROM Numeritos"},
        {"an inactive player", "SELECT COUNT(*) FROM Jugadores WHERE Status <> 'A'"},
        {"a player with lines for two clubs", "SELECT COUNT(*) FROM (SELECT Cod_Jug FROM Numeritos GROUP BY "
                                              "Cod_Jug HAVING COUNT(DISTINCT Cod_Equipo) > 1) t"},
    };
    // SUM over no rows is NULL, which toInt() reads as 0, so a league with no saves fails just
    // like one missing any other kind.
    for (const Case& c : cases)
        EXPECT_GT(scalar(QString::fromLatin1(c.sql)).toInt(), 0) << c.name;
}

// Each query counts the games (or lines) that break one rule; all must be 0.
TEST_F(GeneratedLeague, EveryGameAgreesAcrossTables) {
    // Each case pairs the rule's text, used as the failure message, with a query that counts the
    // breaches of that rule.
    struct Case {
        const char* rule;
        const char* sql;
    };
    // Forfeits (FortFiet = 'S') are left out of the run checks. CodVisHom '1' marks visitor lines
    // and '2' marks home lines, so the visitor's runs must equal its batters' CA and the home
    // pitchers' C. The batting check expects TB = H + H2 + 2·H3 + 3·HR, so a double and a home run
    // give 2 + 1 + 0 + 3 = 6. Innings pitched are counted in outs: a nine-inning game needs
    // SUM(IL)·3 = 27. The <=> comparisons are null-safe, so a game without a save matches a NULL
    // JuegoSalvado.
    const Case cases[] = {
        {"line score from the plays equals the result's runs",
         "SELECT COUNT(*) FROM Resultados r WHERE r.FortFiet <> 'S' AND ("
         " r.CarVis <> (SELECT COALESCE(SUM(j.CA),0) FROM KELMARO_Jugadas j"
         "              WHERE j.NUM_JUEGO_WEB = r.NumJuego AND j.Cod_Equipo = r.CodigoVis)"
         " OR r.CarHom <> (SELECT COALESCE(SUM(j.CA),0) FROM KELMARO_Jugadas j"
         "              WHERE j.NUM_JUEGO_WEB = r.NumJuego AND j.Cod_Equipo = r.CodigoHom))"},
        {"box-score runs scored and allowed equal the result's runs",
         "SELECT COUNT(*) FROM Resultados r WHERE r.FortFiet <> 'S' AND ("
         " r.CarVis <> (SELECT SUM(CA) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego AND n.CodVisHom = "
         "'1')"
         " OR r.CarHom <> (SELECT SUM(CA) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego AND n.CodVisHom "
         "= '2')"
         " OR r.CarVis <> (SELECT SUM(C) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego AND n.CodVisHom = "
         "'2')"
         " OR r.CarHom <> (SELECT SUM(C) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego AND n.CodVisHom = "
         "'1'))"},
        {"box-score batting equals the game's batting line",
         "SELECT COUNT(*) FROM Numeritos n LEFT JOIN BattersHISTORIAL b"
         " ON b.Player = n.Cod_Jug AND b.Fecha = n.Fecha AND b.CodigoTorneo = n.Temporada"
         " WHERE b.Player IS NULL OR n.VB <> b.AB + b.BB + b.HB + b.SF OR n.H1 + n.H2 + n.H3 + n.H4 <> b.H"
         " OR n.H2 <> b.H2 OR n.H3 <> b.H3 OR n.H4 <> b.HR OR n.CA <> b.R OR n.CE <> b.RBI OR n.BB <> b.BB"
         " OR n.DB <> b.HB OR n.SF <> b.SF OR n.SO <> b.K OR n.BR <> b.SB OR b.PA <> b.AB + b.BB + b.HB + "
         "b.SF"
         " OR b.TB <> b.H + b.H2 + 2 * b.H3 + 3 * b.HR"},
        {"every batting line has its box-score line",
         "SELECT COUNT(*) FROM BattersHISTORIAL b LEFT JOIN Numeritos n"
         " ON b.Player = n.Cod_Jug AND b.Fecha = n.Fecha AND b.CodigoTorneo = n.Temporada WHERE n.Cod_Jug IS "
         "NULL"},
        {"box-score pitching equals the game's pitching line",
         "SELECT COUNT(*) FROM Numeritos n LEFT JOIN PitchersHISTORIAL p"
         " ON p.Player = n.Cod_Jug AND p.Fecha = n.Fecha AND p.CodigoTorneo = n.Temporada"
         " WHERE (n.BE > 0 AND p.Player IS NULL) OR (p.Player IS NOT NULL AND (n.BE <> p.TBF OR n.IL <> p.IP"
         " OR n.C <> p.R OR n.H <> p.H OR n.CL <> p.ER OR n.BBP <> p.BB OR n.K <> p.K OR n.JG <> p.W"
         " OR n.JP <> p.L OR n.JS <> p.SV))"},
        {"the home club's pitchers get three outs in every inning the visitor bats",
         "SELECT COUNT(*) FROM KELMARO_Juegos k WHERE 3 * k.Cant_Innings <>"
         " (SELECT ROUND(SUM(IL) * 3) FROM Numeritos n WHERE n.JuegoNumero = k.NUM_JUEGO_WEB AND n.CodVisHom "
         "= '2')"},
        {"one winning and one losing pitcher, on the right clubs; none in a tie",
         "SELECT COUNT(*) FROM Resultados r WHERE r.FortFiet <> 'S' AND ("
         " (SELECT COALESCE(SUM(JG),0) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego"
         "   AND n.Cod_Equipo = r.CodigoGanador) <> IF(r.CarVis = r.CarHom, 0, 1)"
         " OR (SELECT COALESCE(SUM(JP),0) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego"
         "   AND n.Cod_Equipo = r.CodigoPerdedor) <> IF(r.CarVis = r.CarHom, 0, 1)"
         " OR (SELECT COALESCE(SUM(JG + JP + JS),0) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego)"
         "   > IF(r.CarVis = r.CarHom, 0, 3)"
         " OR (SELECT COALESCE(SUM(JS),0) FROM Numeritos n WHERE n.JuegoNumero = r.NumJuego"
         "   AND n.Cod_Equipo <> r.CodigoGanador) > 0)"},
        {"the winner has more runs; a tie keeps the home club as winner and does not count",
         "SELECT COUNT(*) FROM Resultados WHERE CodigoGanador <> IF(CarVis > CarHom, CodigoVis, CodigoHom)"
         " OR CodigoPerdedor <> IF(CarVis > CarHom, CodigoHom, CodigoVis)"
         " OR (CarVis = CarHom AND ValeStanding <> 'N')"},
        {"the game record names the pitchers of the box score",
         "SELECT COUNT(*) FROM KELMARO_Juegos k WHERE"
         " NOT (k.PitcherGanador <=> (SELECT Cod_Jug FROM Numeritos n WHERE n.JuegoNumero = k.NUM_JUEGO_WEB "
         "AND JG = 1))"
         " OR NOT (k.PitcherPerdedor <=> (SELECT Cod_Jug FROM Numeritos n WHERE n.JuegoNumero = "
         "k.NUM_JUEGO_WEB AND JP = 1))"
         " OR NOT (k.JuegoSalvado <=> (SELECT Cod_Jug FROM Numeritos n WHERE n.JuegoNumero = k.NUM_JUEGO_WEB "
         "AND JS = 1))"},
        {"the score sheet has a line per box-score line",
         "SELECT COUNT(*) FROM KELMARO_Juegos k WHERE"
         " (SELECT COUNT(*) FROM KELMARO_HOJA_ANOTACION h WHERE h.NUM_JUEGO_WEB = k.NUM_JUEGO_WEB)"
         " <> (SELECT COUNT(*) FROM Numeritos n WHERE n.JuegoNumero = k.NUM_JUEGO_WEB)"},
        {"hits on the score sheet equal the box score's (games of up to ten innings)",
         "SELECT COUNT(*) FROM KELMARO_Juegos k WHERE k.Cant_Innings <= 10 AND"
         " (SELECT SUM(LENGTH(s) - LENGTH(REPLACE(s, '#', ''))) FROM (SELECT h.NUM_JUEGO_WEB g,"
         "   REGEXP_REPLACE(CONCAT_WS(' ', INNING_01, INNING_02, INNING_03, INNING_04, INNING_05, INNING_06,"
         "   INNING_07, INNING_08, INNING_09, INNING_10), 'H[123]-[0-9]|HR', '#') s"
         "   FROM KELMARO_HOJA_ANOTACION h) x WHERE x.g = k.NUM_JUEGO_WEB)"
         " <> (SELECT SUM(H1 + H2 + H3 + H4) FROM Numeritos n WHERE n.JuegoNumero = k.NUM_JUEGO_WEB)"},
        {"no two lines of a club in a game share an order",
         "SELECT COUNT(*) FROM (SELECT 1 FROM Numeritos GROUP BY JuegoNumero, Cod_Equipo, Orden"
         " HAVING COUNT(*) > 1) d"},
    };
    // EXPECT_EQ does not stop the test, so every rule is checked and each broken rule is named by
    // its own text.
    for (const Case& c : cases)
        EXPECT_EQ(scalar(QString::fromLatin1(c.sql)).toInt(), 0) << c.rule;
}

// The leader categories are SQL fragments: the program's leaders computation completes each one, runs it
// on the league and writes its leaders; every category has leaders in a year of the demo.
TEST_F(GeneratedLeague, LeaderCategoriesGiveLeaders) {
    // Only the connection of the league context is set. The selection asks for the year view of
    // category 1, with five leaders each.
    login::LeagueContext league;
    league.connection = connection;
    league::Seleccion s;
    s.categoria = 1;
    s.year = QStringLiteral("2026");
    s.vista = league::Vista::Ano;
    s.top = 5;
    const stats::LideresCalculados lideres = stats::InsertaTopLideres(league, s);
    // indexOf gives -1 when the result has no EnCasillado column, and the ASSERT then stops the
    // test with the column list as its message.
    const int encasillado = int(lideres.campos.indexOf(QStringLiteral("EnCasillado")));
    ASSERT_GE(encasillado, 0) << lideres.campos.join(',').toStdString();
    QMap<QString, int> porCategoria;
    // Counts the leader rows for each category code.
    for (const QVariantList& fila : lideres.filas)
        ++porCategoria[fila.value(encasillado).toString()];
    // Encasillados_TOP lists 14 categories, and the leaders must cover all 14. The message lists
    // the categories that did appear.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Encasillados_TOP")).toInt(), 14);
    EXPECT_EQ(porCategoria.size(), 14) << QStringList(porCategoria.keys()).join(',').toStdString();
    for (auto it = porCategoria.cbegin(); it != porCategoria.cend(); ++it)
        EXPECT_GT(it.value(), 0) << it.key().toStdString();
}

// Seeds 5, 5 and 6 are written into separate folders of one temporary directory and compared by
// their file hashes.
TEST(DemoGenerator, SameSeedGivesTheSameTablesAndAnotherSeedDoesNot) {
    QTemporaryDir work;
    const auto generate = [&](quint64 seed, const char* folder) {
        const demo::LeagueModel model = demo::LeagueModel::build(smallLeague(seed));
        demo::LeagueWriter(model).write(work.filePath(QString::fromLatin1(folder)));
        return checksums(work.filePath(QString::fromLatin1(folder)));
    };
    const QMap<QString, QByteArray> first = generate(5, "a");
    const QMap<QString, QByteArray> again = generate(5, "b");
    const QMap<QString, QByteArray> other = generate(6, "c");
    // This is checked first, so a writer that drops tables fails here rather than passing the
    // equality below.
    ASSERT_EQ(first.size(), 18); // every table the league database is filled with
    EXPECT_EQ(first, again);
    // Only the batting table is required to change with the seed; other tables may match.
    EXPECT_NE(first.value(QStringLiteral("BattersHISTORIAL.csv.gz")),
              other.value(QStringLiteral("BattersHISTORIAL.csv.gz")));
}

// Each case starts from a valid small league and changes one setting, after which the build must
// throw db::DbError.
TEST(DemoGenerator, RejectsSizesItCannotSchedule) {
    struct Case {
        const char* name;
        void (*change)(demo::LeagueOptions&);
    };
    // In the first case, 6 categories of 17 teams make 102 teams. The comma operator sets two
    // options in one statement.
    const Case cases[] = {
        {"more than 99 teams", [](demo::LeagueOptions& o) { o.categories = 6, o.teamsPerCategory = 17; }},
        {"fewer than three games a series",
         [](demo::LeagueOptions& o) { o.categories = 1, o.teamsPerCategory = 2; }},
        {"more rounds than days", [](demo::LeagueOptions& o) { o.seriesPerYear = 20, o.rounds = 200; }},
    };
    // A fresh options value for each case keeps the changes from adding up.
    for (const Case& c : cases) {
        demo::LeagueOptions o = smallLeague(1);
        c.change(o);
        EXPECT_THROW(demo::LeagueModel::build(o), db::DbError) << c.name;
    }
}

// A local load reports bad values only as warnings; the loader must not let a truncated text through.
TEST(DemoBulkLoader, RefusesATextTooLongForItsColumn) {
    // The test needs the bulk loader. Without it, the ASSERT stops the test before anything is
    // created.
    ASSERT_TRUE(demo::BulkLoader::available());
    QTemporaryDir work;
    {
        // The writer lives in its own block, so it is gone before the folder is loaded.
        demo::CsvGzWriter out(work.filePath(QStringLiteral("Ligas_Liga.csv.gz")),
                              {QStringLiteral("CodigoLiga"), QStringLiteral("Iniciales")});
        // raw and text each write one field, and endRow closes the only row.
        out.raw("01").text(QStringLiteral("ABCD")).endRow(); // Iniciales holds three characters
    }
    // The "_bulk" suffix keeps this database apart from the fixture's, which uses the same process
    // id.
    const QString name = QStringLiteral("demo_test_%1_bulk").arg(QCoreApplication::applicationPid());
    db::Connection admin(QStringLiteral("DEMO-BULK-ADMIN"));
    admin.setSettings(testsupport::serverSettings());
    // A database of that name left over from an earlier run is dropped before the new one is
    // created.
    league::LeagueLoader::dropDatabase(admin, name);
    league::LeagueLoader::createDatabase(admin, name);
    {
        // The schema connection lives only inside this block.
        db::Connection c(QStringLiteral("DEMO-BULK"));
        c.setSettings(testsupport::serverSettings(name));
        league::LeagueLoader::createSchema(c, testsupport::sourcePath(QStringLiteral("db/league.sql")));
    }
    // The load must fail as a whole with db::DbError rather than store a shortened value.
    EXPECT_THROW(demo::BulkLoader(testsupport::serverSettings(name)).loadFolder(work.path()), db::DbError);
    // EXPECT_THROW does not stop the test, so the database is dropped whether or not the load
    // threw.
    league::LeagueLoader::dropDatabase(admin, name);
}

} // namespace
