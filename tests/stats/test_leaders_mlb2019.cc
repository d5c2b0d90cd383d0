/*
 * Checks the leaders computation on the 2019 season fixture against known results. It covers the
 * rate-category minimums, named leaders, the number of category groups, the counting categories
 * against the official season CSVs, and the printed report. `lideres2019` computes the leader
 * table once and all three tests share it. `categoria` pulls one category's rows out of that flat
 * table by column name, and `nombres` turns them into readable strings for comparison.
 */
#include "platform/report/TextDump.h"
#include "stats/Lideres.h"
#include "stats/RepTOPLideres.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Directory of the official season CSVs, joined at compile time from the shared-data macro and a
// literal.
const QString Expected = QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019/expected/");

// One leader row as read back from the result table; `rank` is the rank the computation wrote,
// `codigo` the player code used to match official totals.
struct Lider {
    int rank;
    QString codigo;
    QString nombre;
    double cantidad;
};

// Column positions are looked up by name in `campos`, so the checks do not depend on column order;
// rows come back in table order, and a category with no rows gives an empty vector.
QVector<Lider> categoria(const stats::LideresCalculados& c, const QString& encasillado) {
    const auto col = [&](const char* name) { return c.campos.indexOf(QString::fromLatin1(name)); };
    QVector<Lider> out;
    for (const QVariantList& row : c.filas)
        if (row[col("EnCasillado")].toString() == encasillado)
            out.push_back({row[col("Rank")].toInt(), row[col("Cod_Jugador")].toString(),
                           row[col("Jugador")].toString(), row[col("Cantidad")].toDouble()});
    return out;
}

// The default 'g' format of `arg(double)` drops trailing zeros, so a home-run total of 53.0 reads
// "53" while an average reads "0.335".
QStringList nombres(const QVector<Lider>& lideres) {
    QStringList out;
    for (const Lider& l : lideres)
        out << QStringLiteral("%1 %2").arg(l.nombre).arg(l.cantidad);
    return out;
}

// Series view of 2019-01 within 2019, keeping five leaders per category.
league::Seleccion temporada() {
    league::Seleccion s = seleccion("2019", "2019-01", league::Vista::Serie);
    s.top = 5;
    return s;
}

// A function-local static, so the costly computation runs on the first call only and its elapsed
// time is printed once.
const stats::LideresCalculados& lideres2019() {
    static const stats::LideresCalculados c = [] {
        QElapsedTimer timer;
        timer.start();
        stats::LideresCalculados computed = stats::InsertaTopLideres(mlb2019().context(), temporada());
        std::cout << "[ leaders ] mlb2019, 14 categories: " << timer.elapsed() << " ms" << std::endl;
        return computed;
    }();
    return c;
}

} // namespace

TEST(LeadersMlb2019, NamedLeadersAndMinimums) {
    const stats::Minimos m = stats::minimosDelPeriodo(mlb2019().context(), temporada());
    EXPECT_EQ(m.turnos, "373.5");
    // Innings are stored as outs / 3 to six decimals: the 223 innings of the season's leader add up to
    // 222.999999, and the minimum is written as the server computes it.
    EXPECT_EQ(m.innings, "112.4999995");

    const stats::LideresCalculados& c = lideres2019();
    EXPECT_EQ(nombres(categoria(c, "HOME RUNS")),
              (QStringList{"Alonso, Pete 53", "Suarez, Eugenio 49", "Soler, Jorge 48", "Bellinger, Cody 47",
                           "Trout, Mike 45"}));
    ASSERT_FALSE(categoria(c, "PONCHES").isEmpty());
    EXPECT_EQ(nombres(categoria(c, "PONCHES")).first(), "Cole, Gerrit 326");
    ASSERT_FALSE(categoria(c, "PROMEDIO DE BATEO").isEmpty());
    EXPECT_EQ(nombres(categoria(c, "PROMEDIO DE BATEO")).first(), "Anderson, Tim 0.335");
    ASSERT_FALSE(categoria(c, "EFECTIVIDAD").isEmpty());
    EXPECT_EQ(nombres(categoria(c, "EFECTIVIDAD")).first(), "Ryu, Hyun-Jin 2.32");

    // A new group starts whenever EnCasillado changes from the previous row, so the count of 14
    // holds only while each category's rows stay contiguous; a split category would be counted
    // twice.
    QStringList groups;
    for (const QVariantList& row : c.filas)
        if (groups.isEmpty() || groups.last() != row[c.campos.indexOf("EnCasillado")].toString())
            groups << row[c.campos.indexOf("EnCasillado")].toString();
    EXPECT_EQ(groups.size(), 14) << groups.join('|').toStdString();
}

// Counting categories against the official season totals: the five best values, each leader's own
// total, and dense ranks.
TEST(LeadersMlb2019, CountingCategoriesEqualTheOfficialTopFive) {
    const auto batting = readCsv(Expected + "expected_batting.csv");
    const auto pitching = readCsv(Expected + "expected_pitching.csv");
    // `official` binds to `batting` or `pitching`, which outlive the loop.
    const struct {
        const char* encasillado;
        const char* column;
        const QVector<QHash<QString, QString>>& official;
    } cases[] = {
        {"HITS", "H", batting},
        {"HOME RUNS", "HR", batting},
        {"CARRERAS EMPUJADAS", "RBI", batting},
        {"CARRERAS ANOTADAS", "R", batting},
        {"DOBLES", "2B", batting},
        {"TRIPLES", "3B", batting},
        {"BASES ROBADAS", "SB", batting},
        {"BASES POR BOLAS", "BB", batting},
        {"JUEGOS GANADOS", "W", pitching},
        {"PONCHES", "SO", pitching},
        {"JUEGOS SALVADOS", "SV", pitching},
    };
    // For each category, build a map from player code to official value and a list of every
    // player's value.
    for (const auto& k : cases) {
        QHash<QString, double> value;
        QVector<double> values;
        for (const auto& p : k.official) {
            const double v = p.value(QString::fromLatin1(k.column)).toDouble();
            value.insert(p.value("Codigo"), v);
            values << v;
        }
        // Sorted descending so `mid(0, 5)` is the five best values, ties included, e.g. 53, 49,
        // 48, 47, 45 for home runs.
        std::sort(values.begin(), values.end(), std::greater<>());
        const QVector<Lider> got = categoria(lideres2019(), QString::fromLatin1(k.encasillado));
        QVector<double> top;
        int rank = 0;
        // Each leader's amount must equal their own official total, and ranks must be dense: they
        // rise only when the value changes, so 45, 44, 44, 43 must carry ranks 1, 2, 2, 3.
        for (int i = 0; i < got.size(); ++i) {
            top << got[i].cantidad;
            EXPECT_EQ(got[i].cantidad, value.value(got[i].codigo))
                << k.encasillado << " " << got[i].nombre.toStdString();
            rank += (i == 0 || got[i].cantidad != got[i - 1].cantidad) ? 1 : 0;
            EXPECT_EQ(got[i].rank, rank) << k.encasillado << " " << i;
        }
        // Values rather than players are compared, so which of several players tied at the cutoff
        // was chosen does not matter, but the row count must match too.
        EXPECT_EQ(top, values.mid(0, 5)) << k.encasillado;
    }
}

// The report says each rate category's minimum under its name, innings as scorers write them: the
// season's busiest pitcher threw 223 innings, so the minimum is 112.5 and the fewest outs reaching it make
// 112 2/3. The innings leader's 223 reads 223.0.
TEST(LeadersMlb2019, ReportPrintsTheMinimumsAndInningsInThirds) {
    // Renders the leaders report from the shared leader table, with "Ranking" and "Periodo" as its
    // heading texts.
    const report::Document doc =
        TFRepTOPLideres::run(mlb2019().context(), {lideres2019(), "Ranking", "Periodo"});
    QStringList groups;
    // Each group header band's texts are joined with '|', so a rate category's name and its
    // minimum line match as one string.
    for (const auto* band : bandsNamed(doc, "GroupHeaderBand1"))
        groups << texts(*band).join('|');
    EXPECT_TRUE(groups.contains("PROMEDIO DE BATEO|Minimo: 373.5 apariciones al plato"))
        << groups.join('\n').toStdString();
    EXPECT_TRUE(groups.contains("EFECTIVIDAD|Minimo: 112.2 innings lanzados"))
        << groups.join('\n').toStdString();
    EXPECT_TRUE(groups.contains("HITS")) << groups.join('\n').toStdString();
    // The pitcher's name and 223.0 must appear in the same detail band, not just somewhere in the
    // document.
    bool verlander = false;
    for (const auto* band : bandsNamed(doc, "DetailBand1"))
        verlander =
            verlander || (texts(*band).contains("Verlander, Justin") && texts(*band).contains("223.0"));
    // Prints only the first 3000 characters of the document text to keep the failure output
    // readable.
    EXPECT_TRUE(verlander) << report::documentText(doc).toStdString().substr(0, 3000);
}
