// Opens each statistics query of the statistics page on a league database, through db::Query (rows read
// into memory) and through the mariadb client (rows written to /dev/null), and prints both times.
//   bench_stats_queries --league-db NAME [--runs N]
// A league of about a million batting lines: kelmaro-demo-gen --preset million --league-db NAME
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "stats/StatsQueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

// One statistics query: its SQL lines and the named parameters that both runs use.
struct Case {
    const char* name;
    QStringList sql;
    QList<QPair<QString, QVariant>> params;
};

// The SQL with every parameter written as a literal, for the client.
QString literalSql(const QStringList& lines, const QList<QPair<QString, QVariant>>& params) {
    // Turns the named parameters into positional '?' marks; parameterOrder gives the name behind
    // each mark in order of appearance.
    const db::PositionalSql positional = db::toPositional(lines.join('\n'));
    QString out;
    int next = 0;
    // Copies the text, replacing each '?' with the value of the next name in parameterOrder. Names
    // are compared without regard to case. An Int is written bare and anything else is quoted:
    // category 3 gives 3, year "2019" gives '2019'. A name with no matching parameter writes
    // nothing.
    for (const QChar c : positional.text) {
        if (c != QLatin1Char('?')) {
            out += c;
            continue;
        }
        const QString& name = positional.parameterOrder[next++];
        for (const auto& [param, value] : params)
            if (param.compare(name, Qt::CaseInsensitive) == 0)
                out += value.typeId() == QMetaType::Int
                           ? value.toString()
                           : QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QHash<QString, QString> options;
    const bool ok = bench::readOptions(app.arguments(), {"--league-db", "--runs"}, options);
    const QString database = ok ? options.value("--league-db") : QString();
    const int runs = std::max(1, options.value("--runs", "3").toInt());
    if (database.isEmpty()) {
        std::fprintf(stderr, "usage: %s --league-db NAME [--runs N]\n", argv[0]);
        return 2;
    }

    try {
        const QHash<QString, QString> env = bench::readServicesEnv();
        db::Connection connection(QStringLiteral("LIGA"));
        bench::connect(connection, env, database);

        const auto scalar = [&](const QString& sql) { return bench::scalar(connection, sql); };
        // The category with the most batting lines, so the queries run on the largest slice.
        const int categoria =
            scalar(QStringLiteral("Select Categoria from BattersHISTORIAL group by Categoria "
                                  "order by Count(*) desc limit 1"))
                .toInt();
        // The greatest CodigoTorneo is taken as the newest series. Its first four characters are
        // the year the yearly queries use.
        const QString serie =
            scalar(QStringLiteral("Select Max(CodigoTorneo) from BattersHISTORIAL")).toString();
        const QString year = serie.left(4);
        const qlonglong lines = scalar(QStringLiteral("Select Count(*) from BattersHISTORIAL")).toLongLong();
        std::printf("database %s: %lld batting lines; category %d, year %s, series %s; best of %d runs\n",
                    qPrintable(database), lines, categoria, qPrintable(year), qPrintable(serie), runs);

        using stats::Vista;
        // Both are int QVariants, so literalSql writes them unquoted, as the client would receive
        // numbers.
        const QVariant cat(categoria), innings(9);
        const std::vector<Case> cases{
            {"batting by year", stats::sqlBateo(Vista::Ano), {{"Xyear", year}, {"Xcategoria", cat}}},
            {"batting by series", stats::sqlBateo(Vista::Serie), {{"Xserie", serie}, {"Xcategoria", cat}}},
            {"pitching by year",
             stats::sqlPicheo(Vista::Ano),
             {{"Xyear", year}, {"Xcategoria", cat}, {"xInnings", innings}}},
            {"pitching by series",
             stats::sqlPicheo(Vista::Serie),
             {{"Xserie", serie}, {"Xcategoria", cat}, {"xInnings", innings}}},
        };

        std::printf("%-20s %8s %12s %12s %7s\n", "query", "rows", "Query ms", "client ms", "ratio");
        for (const Case& c : cases) {
            // The parameters are bound once. Each timed run closes and reopens, so every run
            // executes the query and reads all of its rows again.
            db::Query q;
            q.setConnection(&connection);
            q.setSql(c.sql);
            for (const auto& [name, value] : c.params)
                q.setParam(name, value);
            // The best of the runs is kept, so one slow run from a cold cache or a busy server
            // does not count.
            const double ours = bench::bestOf(runs, [&] {
                q.close();
                q.open();
            });
            // The client cannot take bound parameters, so it receives the same statement with the
            // values written in.
            const QString sql = literalSql(c.sql, c.params);
            const double theirs = bench::bestOf(runs, [&] { bench::runClient(env, database, sql); });
            // Above 1 means db::Query took longer than the client. recordCount is taken from the
            // last reopen.
            std::printf("%-20s %8d %12.1f %12.1f %7.2f\n", c.name, q.recordCount(), ours, theirs,
                        ours / theirs);
        }
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
