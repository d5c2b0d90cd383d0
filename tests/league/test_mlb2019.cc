// The 2019 season loaded from ../shared: the per-game lines must add up to the official season totals.
#include "league/CsvReader.h"
#include "league/LeagueLoader.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/LeagueFixture.h"
#include "support/Services.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// Adjacent string literals join the build-time directory macro with the season folder; expected
// totals live in its expected/ subfolder.
const QString seasonDir = QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019");

// Keeps the header names and raw rows. at() finds a column by header position; an unknown column
// gives index -1, QVector::value returns a null QVariant, and the result is an empty string.
struct ExpectedFile {
    QStringList header;
    QList<QVector<QVariant>> rows;
    QString at(const QVector<QVariant>& row, const QString& column) const {
        return row.value(header.indexOf(column)).toString();
    }
};

// The first record is taken as the header without checking next's result, so an empty file gives
// an empty header and no rows. An unreadable file throws runtime_error, and CsvReader errors
// propagate.
ExpectedFile readExpected(const QString& name) {
    QFile file(seasonDir + "/expected/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    league::CsvReader reader(file.readAll(), name);
    ExpectedFile out;
    QVector<QVariant> fields;
    reader.next(fields);
    for (const QVariant& f : fields)
        out.header << f.toString();
    while (reader.next(fields))
        out.rows << fields;
    return out;
}

// Games counted differently by the official totals and by the play-by-play: the loaded lines must
// hold the play-by-play count.
struct KnownGames {
    const char* retroId;
    const char* file;
    int playByPlay;
};
const KnownGames knownGames[] = {
    {"jackl001", "expected_batting.csv", 70},  {"montm002", "expected_batting.csv", 34},
    {"ramiy001", "expected_batting.csv", 13},  {"montm002", "expected_pitching.csv", 34},
    {"kells001", "expected_pitching.csv", 51},
};

// The season as the run's one load left it (the loader's own figures of that load, and the tables).
class Mlb2019 : public ::testing::Test {
protected:
    // Runs once before the suite's tests and fills the statics that every test, including the
    // parameterized subclass, reads.
    static void SetUpTestSuite() {
        connection = mlb2019().connection.get();
        stats = sharedMlb2019Load();
    }

    // Compares each expected row with the query's row of the same key, column by column
    // (expected column -> query column). Returns one line per difference, and checks both sides
    // hold the same keys.
    static QStringList compare(const QString& file, const QString& sql,
                               const QList<QPair<QString, QString>>& columns) {
        db::Query q;
        q.setConnection(connection);
        q.setSql(sql);
        q.open();
        // Maps each loaded key to its row index. Each query groups by that key, so the keys are
        // unique; a repeat would keep the last row.
        QHash<QString, int> rowOf;
        for (int r = 0; r < q.recordCount(); ++r)
            rowOf.insert(q.value(r, "Codigo").toString(), r);

        const ExpectedFile expected = readExpected(file);
        QStringList differences;
        for (const QVector<QVariant>& row : expected.rows) {
            const QString code = expected.at(row, "Codigo");
            // Only files with a retroID column have one; standings has none, so knownGames never
            // applies there.
            const QString retroId =
                expected.header.contains("retroID") ? expected.at(row, "retroID") : QString();
            const auto found = rowOf.constFind(code);
            if (found == rowOf.constEnd()) {
                differences << QStringLiteral("%1: no loaded row").arg(code);
                continue;
            }
            for (const auto& [want, got] : columns) {
                QString wanted = expected.at(row, want);
                if (want == "G")
                    for (const KnownGames& k : knownGames)
                        if (retroId == k.retroId && file == k.file)
                            wanted = QString::number(k.playByPlay);
                // The loaded value is turned into text and compared with the CSV's text, so both
                // sides must write numbers the same way.
                const QString loaded = db::Query::displayText(q.value(*found, got));
                if (loaded != wanted)
                    differences << QStringLiteral("%1 (%2) %3: expected %4, loaded %5")
                                       .arg(code, retroId, want, wanted, loaded);
            }
        }
        // The per-row loop only finds expected keys missing from the load; this count catches
        // loaded keys the expected file lacks.
        if (q.recordCount() != expected.rows.size())
            differences << QStringLiteral("%1 loaded rows, %2 expected")
                               .arg(q.recordCount())
                               .arg(expected.rows.size());
        return differences;
    }

    static db::Connection* connection;
    static league::LoadStats stats;
};
db::Connection* Mlb2019::connection = nullptr;
league::LoadStats Mlb2019::stats;

// Caps the report at the first 25 differences to keep failure output short.
QString listed(const QStringList& differences) {
    return differences.mid(0, 25).join('\n');
}

} // namespace

// Each table's row count from the loader must match both the expected figure and a fresh COUNT(*),
// and stats.rows must equal their sum. The two id files are reported as skipped.
TEST_F(Mlb2019, LoadsEveryTableInFull) {
    const QHash<QString, qint64> expectedRows{
        {"BattersHISTORIAL", 71683},
        {"PitchersHISTORIAL", 21431},
        {"DefensivasHISTORIAL", 67108},
        {"Numeritos", 71683},
        {"KELMARO_Jugadas", 192027},
        {"KELMARO_Juegos", 2429},
        {"Jugadores", 1410},
        {"KELMARO_HOJA_ANOTACION", 61092},
        {"Resultados", 2429},
        {"Calendario", 2429},
        {"Equipos", 30},
        {"Encasillados_TOP", 14},
        {"Divisiones", 6},
        {"Posiciones", 10},
        {"Ligas_Liga", 2},
        {"CATEGORIAS", 1},
        {"Series", 1},
        {"Tipos_Series", 1},
    };
    EXPECT_EQ(stats.tables, expectedRows.size());
    EXPECT_EQ(stats.skipped, (QStringList{"game_ids.csv.gz", "player_ids.csv.gz"}));
    qint64 total = 0;
    for (const league::TableLoad& t : stats.perTable) {
        // ASSERT stops at a table the map lacks, instead of comparing it with a default of 0.
        ASSERT_TRUE(expectedRows.contains(t.table)) << t.table.toStdString();
        EXPECT_EQ(t.rows, expectedRows.value(t.table)) << t.table.toStdString();
        db::Query q;
        q.setConnection(connection);
        q.setSql("SELECT COUNT(*) n FROM `" + t.table + "`");
        q.open();
        EXPECT_EQ(q.value("n").toLongLong(), t.rows) << t.table.toStdString();
        total += t.rows;
    }
    EXPECT_EQ(stats.rows, total);

    // Text survives whole: the longest leader fragment and the longest score-sheet cell.
    db::Query q;
    q.setConnection(connection);
    QStringList cells;
    // Builds ten selects for INNING_01 to INNING_10 (arg pads 1 to "01") and joins them with UNION
    // ALL, so MAX runs over every cell.
    for (int inning = 1; inning <= 10; ++inning)
        cells << QStringLiteral("SELECT INNING_%1 x FROM KELMARO_HOJA_ANOTACION")
                     .arg(inning, 2, 10, QChar('0'));
    q.setSql(
        "SELECT (SELECT MAX(CHAR_LENGTH(`FROM`)) FROM Encasillados_TOP) f,"
        " (SELECT MAX(CHAR_LENGTH(x)) FROM (" +
        cells.join(" UNION ALL ") +
        ") s) c,"
        " (SELECT COUNT(*) FROM Jugadores WHERE Num_Unif IS NULL) nulls,"
        " (SELECT COUNT(*) FROM KELMARO_Juegos WHERE JCGanador IS NOT NULL OR JCPerdedor IS NOT NULL) cg");
    q.open();
    // Each figure must equal the longest text in the data; a column cut short would give a smaller
    // number.
    EXPECT_EQ(q.text("f"), "90");
    EXPECT_EQ(q.text("c"), "21");
    EXPECT_EQ(q.text("nulls"), "1410"); // \N arrives as NULL, not as text or 0
    EXPECT_EQ(q.text("cg"), "43");      // complete games: the one column filled, the other NULL
}

// Each official file against the loaded lines: its key, the query's columns and the columns compared.
struct Official {
    const char* file;
    const char* sql;
    QList<QPair<QString, QString>> columns; // expected column -> query column
};

// Reuses the suite's statics and compare(), with one Official per instantiated test.
class Mlb2019Totals : public Mlb2019, public ::testing::WithParamInterface<Official> {};

TEST_P(Mlb2019Totals, MatchOfficialFigures) {
    const Official& o = GetParam();
    const QStringList differences = compare(o.file, o.sql, o.columns);
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " differences:\n"
                                       << listed(differences).toStdString();
}

// In the pitching query, ROUND(SUM(IP) * 3) turns stored decimal innings back into outs, e.g.
// 15.333333 * 3 = 45.999999, rounded to 46, to match IPouts. In the standings query, each result
// with ValeStanding = 'S' counts one win for its winner and one loss for its loser.
INSTANTIATE_TEST_SUITE_P(
    Mlb2019, Mlb2019Totals,
    ::testing::Values(
        Official{"expected_batting.csv",
                 "SELECT Player Codigo, SUM(G) G, SUM(AB) AB, SUM(R) R, SUM(H) H, SUM(H2) H2, SUM(H3) H3,"
                 " SUM(HR) HR, SUM(RBI) RBI, SUM(SB) SB, SUM(CS) CS, SUM(BB) BB, SUM(K) K, SUM(HB) HB,"
                 " SUM(SF) SF FROM BattersHISTORIAL GROUP BY Player",
                 {{"G", "G"},
                  {"AB", "AB"},
                  {"R", "R"},
                  {"H", "H"},
                  {"2B", "H2"},
                  {"3B", "H3"},
                  {"HR", "HR"},
                  {"RBI", "RBI"},
                  {"SB", "SB"},
                  {"CS", "CS"},
                  {"BB", "BB"},
                  {"SO", "K"},
                  {"HBP", "HB"},
                  {"SF", "SF"}}},
        Official{"expected_pitching.csv",
                 "SELECT Player Codigo, SUM(W) W, SUM(L) L, SUM(G) G, SUM(CG) CG, SUM(SHO) SHO, SUM(SV) SV,"
                 " ROUND(SUM(IP) * 3) IPouts, SUM(H) H, SUM(ER) ER, SUM(HR) HR, SUM(BB) BB, SUM(K) K,"
                 " SUM(TBF) TBF, SUM(HP) HP FROM PitchersHISTORIAL GROUP BY Player",
                 {{"W", "W"},
                  {"L", "L"},
                  {"G", "G"},
                  {"CG", "CG"},
                  {"SHO", "SHO"},
                  {"SV", "SV"},
                  {"IPouts", "IPouts"},
                  {"H", "H"},
                  {"ER", "ER"},
                  {"HR", "HR"},
                  {"BB", "BB"},
                  {"SO", "K"},
                  {"BFP", "TBF"},
                  {"HBP", "HP"}}},
        Official{"expected_standings.csv",
                 "SELECT Codigo, SUM(W) W, SUM(L) L FROM ("
                 " SELECT CodigoGanador Codigo, 1 W, 0 L FROM Resultados WHERE ValeStanding = 'S'"
                 " UNION ALL"
                 " SELECT CodigoPerdedor, 0, 1 FROM Resultados WHERE ValeStanding = 'S') g GROUP BY Codigo",
                 {{"W", "W"}, {"L", "L"}}}),
    [](const auto& info) {
        // The test name is the part of the file name between the first '_' and the first '.', e.g.
        // "expected_batting.csv" gives "batting".
        return QString(info.param.file).section('_', 1).section('.', 0, 0).toStdString();
    });
