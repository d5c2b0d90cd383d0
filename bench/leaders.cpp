// Times "Ver Reporte Top" on a league database: the minimums, the leaders (every category's query, writing
// and reading back the work table) and the report's layout (pictures from a web base URL where nothing
// listens, so the layout is measured without the network); and, beside them, one grouped scan of the
// same batting and pitching lines by the mariadb client, the least any computation of them costs.
//   bench_leaders --league-db NAME [--category N] [--year Y | --series S] [--top N] [--runs N]
// Without a category: the one with most teams; without a period: the newest series with batting lines.
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "platform/db/Query.h"
#include "stats/Lideres.h"
#include "stats/RepTOPLideres.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString database, year, serie;
    int categoria = 0, top = 5, runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& o = args[i];
        const QString& v = args[i + 1];
        if (o == QLatin1String("--league-db"))
            database = v;
        else if (o == QLatin1String("--category"))
            categoria = v.toInt();
        else if (o == QLatin1String("--year"))
            year = v;
        else if (o == QLatin1String("--series"))
            serie = v;
        else if (o == QLatin1String("--top"))
            top = v.toInt();
        else if (o == QLatin1String("--runs"))
            runs = std::max(1, v.toInt());
        else
            database.clear();
    }
    if (database.isEmpty() || args.size() % 2 == 0) {
        std::fprintf(
            stderr,
            "usage: %s --league-db NAME [--category N] [--year Y | --series S] [--top N] [--runs N]\n",
            argv[0]);
        return 2;
    }

    try {
        const QHash<QString, QString> env = bench::readServicesEnv();
        db::Connection connection(QStringLiteral("LIGA"));
        bench::connect(connection, env, database);
        const auto scalar = [&](const QString& sql) { return bench::scalar(connection, sql); };
        if (categoria == 0)
            categoria = scalar(QStringLiteral("Select Cod_Categoria from Equipos group by Cod_Categoria "
                                              "order by Count(*) desc limit 1"))
                            .toInt();
        if (year.isEmpty() && serie.isEmpty())
            serie = scalar(QStringLiteral("Select Max(CodigoTorneo) from BattersHISTORIAL")).toString();

        const login::LeagueContext league = bench::benchLeague(connection, database);
        league::Seleccion s;
        s.categoria = categoria;
        s.descripcionCategoria = QStringLiteral("CATEGORIA");
        s.vista = serie.isEmpty() ? league::Vista::Ano : league::Vista::Serie;
        s.serie = serie;
        s.year = serie.isEmpty() ? year : serie.left(4);
        s.descripcionSerie = serie;
        s.top = top;
        const qlonglong lines = scalar(QStringLiteral("Select Count(*) from BattersHISTORIAL")).toLongLong();
        std::printf("database %s: %lld batting lines; category %d, %s %s, top %d; best of %d runs\n",
                    qPrintable(database), lines, categoria, s.porAno() ? "year" : "series",
                    qPrintable(s.porAno() ? s.year : s.serie), top, runs);

        double bestMinimos = 1e300, bestLideres = 1e300, bestReporte = 1e300;
        size_t rows = 0, pages = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            stats::minimosDelPeriodo(league, s);
            bestMinimos = std::min(bestMinimos, ms(t));
            t.restart();
            stats::LideresCalculados lideres = stats::InsertaTopLideres(league, s);
            bestLideres = std::min(bestLideres, ms(t));
            rows = lideres.filas.size();
            t.restart();
            const report::Document doc = TFRepTOPLideres::run(
                league, {std::move(lideres), tituloRanking(top, s.descripcionCategoria), tituloPeriodo(s)});
            bestReporte = std::min(bestReporte, ms(t));
            pages = doc.pages.size();
        }
        std::printf("minimums %.1f ms; leaders (minimums, every category, work table) %.1f ms, %zu rows; "
                    "report layout %.1f ms, %zu pages\n",
                    bestMinimos, bestLideres, rows, bestReporte, pages);

        // Per player of the category, every sum the categories rank, batting and pitching, from the lines.
        const QString periodo = s.porAno() ? QStringLiteral("l.CodigoTorneo like '%1%'").arg(s.year)
                                           : QStringLiteral("l.CodigoTorneo = '%1'").arg(s.serie);
        const QString scan =
            QStringLiteral(
                "Select STRAIGHT_JOIN j.Codigo, SUM(PA), SUM(AB), SUM(H), SUM(HR), SUM(RBI), SUM(R), "
                "SUM(H2), SUM(H3), "
                "SUM(SB), "
                "SUM(BB) From BattersHISTORIAL l Join Jugadores j on j.Codigo = l.Player Join Equipos e on "
                "e.Codigo = j.Cod_Equipo Where %1 and l.TipoJuego = '1' and e.Cod_Categoria = %2 Group by "
                "j.Codigo; "
                "Select STRAIGHT_JOIN j.Codigo, SUM(IP), SUM(ER), SUM(W), SUM(K), SUM(SV) From "
                "PitchersHISTORIAL l Join "
                "Jugadores j on j.Codigo = l.Player Join Equipos e on e.Codigo = j.Cod_Equipo Where %1 and "
                "l.TipoJuego = '1' and e.Cod_Categoria = %2 Group by j.Codigo")
                .arg(periodo)
                .arg(categoria);
        const double bestScan = bench::bestOf(runs, [&] { bench::runClient(env, database, scan); });
        std::printf(
            "one grouped scan of the same lines by the mariadb client: %.1f ms; leaders / scan %.2f\n",
            bestScan, bestLideres / bestScan);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
