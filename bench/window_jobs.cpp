// Reports seen from the window's side.
//
//   bench_window_jobs pictures --league-db NAME [--delay MS]
// The leaders (top 10 of the category with most teams, newest series) and the roster of every team, over a
// web server of the benchmark's own that waits MS (50) before every answer and serves the league logo, the
// silhouette, every team logo and every player photo: time and requests when each band fetches its own
// picture (every-call), when bands ask the run's cache one picture at a time (one-at-a-time, before
// reports declared their pictures) and when the declared pictures come in parallel before layout
// (prefetched).
//
//   bench_window_jobs pages --league-db NAME
// The page actions with a query or a store of their own, on the window's thread as before and as a job:
// the results sheet's grids for a category (results, divisions, standings), a game stored in the calendar
// (and the series read back), a new series, and the games per league of every league of the central
// database kelmaro_demo (the demo's; user 7). The time and the longest the window's event loop went without
// turning; the games and the series written are deleted afterwards.
//
//   bench_window_jobs window --league-db NAME
// Every report of the table of reports, on a selection read from the league (the category with most
// teams, its newest series with results, its first division, the series' last game and its day), run as a
// job while the window's thread runs a 1 ms timer: the report's time and the longest time the window's
// event loop went without turning (the goal is under 100 ms), next to running the report on the window's
// thread as before.
//
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV).
#include "ServicesEnv.h"
#include "WebPictures.h"
#include "catalog/Catalog.h"
#include "competition/ResultsData.h"
#include "competition/StandingData.h"
#include "league/RepRosters.h"
#include "login/JobLeague.h"
#include "login/RepJuegosXLigas.h"
#include "platform/jobs/JobRunner.h"
#include "platform/ui/Ui.h"
#include "reports/ReportTable.h"
#include "schedule/CalendarMaintenance.h"
#include "schedule/NewSeries.h"
#include "stats/Lideres.h"
#include "stats/RepTOPLideres.h"
#include "support/CountingWebServer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class QuietUi : public ui::HeadlessUi {
public:
    void message(const QString&) override {}
    void error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

using bench::jpeg;
using bench::write;

QStringList column(db::Connection& c, const QString& sql) {
    db::Query q;
    q.setConnection(&c);
    q.setSql(sql);
    q.open();
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r)
        values << q.value(r, q.fieldNames().value(0)).toString();
    return values;
}

// The selection every report of the league can run on.
league::Seleccion selection(db::Connection& c) {
    league::Seleccion s;
    s.categoria = bench::scalar(c, "Select Cod_Categoria from Equipos group by Cod_Categoria "
                                   "order by Count(*) desc limit 1")
                      .toInt();
    s.descripcionCategoria = QStringLiteral("CATEGORIA");
    const QString cat = QString::number(s.categoria);
    s.serie = bench::scalar(c, "Select Max(r.CodigoTorneo) from Resultados r join Equipos e on "
                               "e.Codigo = r.CodigoHom where e.Cod_Categoria = " +
                                   cat)
                  .toString();
    s.descripcionSerie = s.serie;
    s.year = s.serie.left(4);
    s.vista = league::Vista::Serie;
    s.division =
        bench::scalar(c, "Select Min(Cod_Division) from Equipos where Cod_Categoria = " + cat).toInt();
    s.numJuego =
        bench::scalar(c, "Select Max(NumJuego) from Resultados where CodigoTorneo = '" + s.serie + "'")
            .toInt();
    s.fechaJuego =
        bench::scalar(c, "Select Fecha from Resultados where NumJuego = " + QString::number(s.numJuego))
            .toDateTime();
    s.fecha = s.fechaJuego.date();
    s.top = 10;
    return s;
}

login::LeagueContext leagueOn(db::Connection& c, const QString& name, const QString& web) {
    login::LeagueContext league;
    league.connection = &c;
    league.codigoLiga = QStringLiteral("01");
    league.nombreLiga = name;
    league.imagenesWEB = QStringLiteral("/imagenes/liga/");
    league.settings.webBaseUrl = web;
    league.settings.imageTimeoutMs = 10000;
    return league;
}

int pictures(db::Connection& c, const QString& name, int delayMs) {
    QTemporaryDir root;
    write(root.path() + "/imagenes/FotoSilueta.jpg", jpeg({120, 150}, Qt::gray));
    QImage logo(160, 120, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    QDir().mkpath(root.path() + "/imagenes/LOGOS_LIGAS");
    logo.save(root.path() + "/imagenes/LOGOS_LIGAS/01.png");
    const QByteArray photo = jpeg({120, 150}, Qt::darkGreen);
    for (const QString& code :
         column(c, "Select Codigo from Jugadores") + column(c, "Select Codigo from Equipos"))
        write(root.path() + "/imagenes/liga/" + code + ".jpg", photo);
    testsupport::CountingWebServer server(root.path());
    server.setDelay(std::chrono::milliseconds(delayMs));
    const login::LeagueContext league = leagueOn(c, name, server.url());
    league::Seleccion s = selection(c);
    const stats::LideresCalculados lideres = stats::InsertaTopLideres(league, s);
    const QStringList teams = column(c, "Select Codigo from Equipos order by Codigo");

    std::printf("%s, %d ms an answer: leaders top %d (%zu rows), rosters of %lld teams\n", qPrintable(name),
                delayMs, s.top, lideres.filas.size(), static_cast<long long>(teams.size()));
    std::printf("%-8s %-14s %9s %9s %6s\n", "report", "way", "ms", "requests", "pages");
    struct Way {
        const char* name;
        reports::WebImages::Fetching fetching;
        bool prefetch;
    };
    const Way ways[] = {{"every-call", reports::WebImages::Fetching::EveryCall, false},
                        {"one-at-a-time", reports::WebImages::Fetching::Cached, false},
                        {"prefetched", reports::WebImages::Fetching::Cached, true}};
    for (const Way& way : ways) {
        server.resetCounts();
        QElapsedTimer clock;
        clock.start();
        TFRepTOPLideres top(league,
                            {lideres, tituloRanking(s.top, s.descripcionCategoria), tituloPeriodo(s)});
        top.frame.fetching = way.fetching;
        top.frame.prefetchDeclared = way.prefetch;
        const size_t pages = top.run().pages.size();
        std::printf("%-8s %-14s %9lld %9d %6zu\n", "leaders", way.name,
                    static_cast<long long>(clock.elapsed()), server.requests(), pages);
        std::fflush(stdout);
    }
    for (const Way& way : ways) {
        server.resetCounts();
        QElapsedTimer clock;
        clock.start();
        size_t pages = 0;
        for (const QString& team : teams) {
            RosterInput input;
            input.equipoDesde = input.equipoHasta = team;
            TFRepROSTERS roster(league, input);
            roster.frame.fetching = way.fetching;
            roster.frame.prefetchDeclared = way.prefetch;
            pages += roster.run().pages.size();
        }
        std::printf("%-8s %-14s %9lld %9d %6zu\n", "rosters", way.name,
                    static_cast<long long>(clock.elapsed()), server.requests(), pages);
        std::fflush(stdout);
    }
    return 0;
}

// The longest time between two turns of the window's event loop while run() goes on, and how long it took.
struct Watch {
    qint64 ms = 0;
    qint64 longestGapMs = 0;
};

Watch watch(const std::function<void(const std::function<void()>& done)>& run) {
    QElapsedTimer clock, sinceTurn;
    QTimer ticks;
    Watch w;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        w.longestGapMs = std::max(w.longestGapMs, sinceTurn.elapsed());
        sinceTurn.restart();
    });
    bool finished = false;
    QEventLoop loop;
    clock.start();
    sinceTurn.start();
    ticks.start();
    // From the loop, as a click would start it.
    QTimer::singleShot(0, [&] {
        run([&] {
            finished = true;
            loop.quit();
        });
    });
    loop.exec();
    w.longestGapMs = std::max(w.longestGapMs, sinceTurn.elapsed());
    w.ms = clock.elapsed();
    (void)finished;
    return w;
}

int window(db::Connection& c, const QString& name) {
    catalog::registerReports();
    const login::LeagueContext league = leagueOn(c, name, QStringLiteral("http://127.0.0.1:9"));
    const league::Seleccion s = selection(c);
    std::printf("%s: category %d, series %s, division %d, game %d of %s\n", qPrintable(name), s.categoria,
                qPrintable(s.serie), s.division, s.numJuego, qPrintable(s.fecha.toString(Qt::ISODate)));
    std::printf("%-18s %12s %16s %12s %16s\n", "report", "on window ms", "window blocked", "as job ms",
                "window blocked");
    jobs::JobRunner runner;
    qint64 worst = 0;
    for (const QString& report : reports::reportNames()) {
        size_t pages = 0;
        const Watch before = watch([&](const std::function<void()>& done) {
            pages = reports::runReport(report, league, s).pages.size();
            done();
        });
        const Watch after = watch([&](const std::function<void()>& done) {
            runner.start(
                report, login::conexionDeTrabajo(league),
                [&league, &s, report](jobs::Job& job) -> jobs::JobRunner::Deliver {
                    auto doc = std::make_shared<report::Document>(
                        reports::runReport(report, login::enConexion(league, job.connection()), s));
                    return [doc] {};
                },
                [](const QString& error) { std::fprintf(stderr, "%s\n", qPrintable(error)); });
            QObject::connect(
                &runner, &jobs::JobRunner::finished, &runner, [done] { done(); }, Qt::SingleShotConnection);
        });
        worst = std::max(worst, after.longestGapMs);
        std::printf("%-18s %12lld %13lld ms %12lld %13lld ms  (%zu pages)\n", qPrintable(report),
                    static_cast<long long>(before.ms), static_cast<long long>(before.longestGapMs),
                    static_cast<long long>(after.ms), static_cast<long long>(after.longestGapMs), pages);
        std::fflush(stdout);
    }
    std::printf("longest the window waited while a job ran: %lld ms\n", static_cast<long long>(worst));
    return 0;
}

// Each action once on the window's thread, then once as a job; undo() after each run.
struct PageAction {
    const char* name;
    std::function<void()> onWindow;
    std::function<void(jobs::JobRunner&, const std::function<void()>& done)> asJob;
    std::function<void()> undo;
};

int pageActions(db::Connection& c, const QString& name, const QHash<QString, QString>& env) {
    const login::LeagueContext league = leagueOn(c, name, QStringLiteral("http://127.0.0.1:9"));
    const league::Seleccion s = selection(c);
    const db::ConnectionSettings own = login::conexionDeTrabajo(league);
    const QString cat = QString::number(s.categoria);
    const QStringList teams = column(c, "Select Codigo from Equipos where Cod_Categoria = " + cat);
    const QString tipo = column(c, "Select Codigo from Tipos_Series order by Codigo").value(0);
    const auto exec = [&c](const QString& sql) {
        db::Query q;
        q.setConnection(&c);
        q.setSql(sql);
        q.exec();
    };
    // A job that ends in done, its errors on stderr.
    const auto start = [&own](jobs::JobRunner& runner, const std::function<void()>& done,
                              jobs::JobRunner::Work work) {
        runner.start(QStringLiteral("Pagina"), own, std::move(work), [done](const QString& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            done();
        });
        QObject::connect(
            &runner, &jobs::JobRunner::finished, &runner, [done] { done(); }, Qt::SingleShotConnection);
    };

    competition::ResultsData results;
    competition::StandingData standing;
    schedule::CalendarioMant calendario;
    QStringList stored;                             // games stored, to delete
    calendario.abrir(league, s.categoria, s.serie); // as the dialog opens
    const auto game = [&] {
        calendario.agregar();
        schedule::JuegoCalendario j = calendario.registro();
        j.codVis = teams.value(0);
        j.codHom = teams.value(1);
        j.estadio = QStringLiteral("Banco de pruebas");
        return calendario.aGrabar(j);
    };
    QString series; // the series created, to delete
    const auto nextSeries = [&] {
        const schedule::Propuesta p = schedule::proximaSerie(league);
        series = p.codigo;
        return schedule::NuevaSerie{p.codigo, p.descripcion, s.categoria, tipo, {}};
    };

    // The games per league of the demo's central database: every league on the same server.
    db::ConnectionSettings central = bench::serverSettings(env);
    central.database = QStringLiteral("kelmaro_demo");
    db::Connection centralOnWindow(QStringLiteral("ZOV_Connection"));
    centralOnWindow.setSettings(central);
    login::Recorrido recorrido;
    recorrido.userId = 7;
    recorrido.central = central;
    centralOnWindow.connect();
    {
        db::Query ligas;
        ligas.setConnection(&centralOnWindow);
        // The leagues whose database is there: a count stops at a league it cannot reach.
        ligas.setSql(
            QStringLiteral("Select Codigo, Nombre, BaseDeDatos from LIGAS_Kelmaro Where BaseDeDatos in"
                           " (Select SCHEMA_NAME from information_schema.SCHEMATA) order by Nombre"));
        ligas.open();
        for (ligas.first(); !ligas.eof(); ligas.next()) {
            db::ConnectionSettings liga = bench::serverSettings(env);
            liga.database = ligas.text("BaseDeDatos");
            recorrido.ligas.push_back({ligas.text("Codigo"), ligas.text("Nombre"), liga});
        }
    }
    const login::Periodo periodo{QDate::currentDate().addDays(-365), QDate::currentDate()};

    const PageAction actions[] = {
        {"results grids",
         [&] {
             results.recargar(league, s.serie, s.categoria);
             standing.recargarDivisiones(league, s.categoria);
             standing.recargarStanding(league, s.serie, s.categoria);
         },
         [&](jobs::JobRunner& runner, const std::function<void()>& done) {
             start(runner, done,
                   [r = results.consulta(s.serie, s.categoria), d = standing.consultaDivisiones(s.categoria),
                    p = standing.consultaStanding(s.serie, s.categoria), &results,
                    &standing](jobs::Job& job) mutable -> jobs::JobRunner::Deliver {
                       auto rows = std::make_shared<std::array<db::Query::Rows, 3>>();
                       (*rows)[0] = r.read(job.connection());
                       (*rows)[1] = d.read(job.connection());
                       p.setParam(QStringLiteral("Xdivision"), competition::primeraDivision((*rows)[1]));
                       (*rows)[2] = p.read(job.connection());
                       return [rows, &results, &standing] {
                           results.QryResultados.openWith(std::move((*rows)[0]));
                           standing.QryDivisiones.openWith(std::move((*rows)[1]));
                           standing.QryStanding.openWith(std::move((*rows)[2]));
                       };
                   });
         },
         {}},
        {"calendar store", [&] { calendario.grabar(game()); },
         [&](jobs::JobRunner& runner, const std::function<void()>& done) {
             start(runner, done,
                   [j = game(), q = calendario.consultaJuegos(),
                    &calendario](jobs::Job& job) -> jobs::JobRunner::Deliver {
                       auto hecho =
                           std::make_shared<schedule::Grabado>(schedule::grabarYLeer(job.connection(), j, q));
                       return [hecho, &calendario] { calendario.grabado(std::move(*hecho)); };
                   });
         },
         [&] {
             stored << calendario.actual().id.toString();
             exec("Delete from Calendario where ID in (" + stored.join(',') + ")");
         }},
        {"new series", [&] { schedule::crearSerie(league, nextSeries()); },
         [&](jobs::JobRunner& runner, const std::function<void()>& done) {
             start(runner, done, [&league, serie = nextSeries()](jobs::Job& job) -> jobs::JobRunner::Deliver {
                 schedule::crearSerie(login::enConexion(league, job.connection()), serie);
                 return {};
             });
         },
         [&] { exec("Delete from Series where Codigo = '" + series + "'"); }},
        {"games per league",
         [&] { RepJuegosXLigas::run(recorrido, centralOnWindow, periodo); },
         [&](jobs::JobRunner& runner, const std::function<void()>& done) {
             runner.start(
                 QStringLiteral("JuegosXLigas"), central,
                 [&recorrido, &periodo](jobs::Job& job) -> jobs::JobRunner::Deliver {
                     RepJuegosXLigas::run(recorrido, job.connection(), periodo);
                     return {};
                 },
                 [done](const QString& error) {
                     std::fprintf(stderr, "%s\n", qPrintable(error));
                     done();
                 });
             QObject::connect(
                 &runner, &jobs::JobRunner::finished, &runner, [done] { done(); }, Qt::SingleShotConnection);
         },
         {}},
    };

    std::printf("%s: category %d, series %s; games per league: %zu leagues\n", qPrintable(name), s.categoria,
                qPrintable(s.serie), recorrido.ligas.size());
    std::printf("%-18s %12s %16s %12s %16s\n", "action", "on window ms", "window blocked", "as job ms",
                "window blocked");
    jobs::JobRunner runner;
    for (const PageAction& a : actions) {
        const Watch before = watch([&](const std::function<void()>& done) {
            a.onWindow();
            done();
        });
        if (a.undo)
            a.undo();
        const Watch after = watch([&](const std::function<void()>& done) { a.asJob(runner, done); });
        if (a.undo)
            a.undo();
        std::printf("%-18s %12lld %13lld ms %12lld %13lld ms\n", a.name, static_cast<long long>(before.ms),
                    static_cast<long long>(before.longestGapMs), static_cast<long long>(after.ms),
                    static_cast<long long>(after.longestGapMs));
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QuietUi quiet;
    ui::install(&quiet);
    QStringList args = app.arguments();
    const QString mode = args.value(1);
    args.removeAt(1);
    QHash<QString, QString> options;
    if ((mode != "pictures" && mode != "window" && mode != "pages") ||
        !bench::readOptions(args, {"--league-db", "--delay"}, options) || !options.contains("--league-db")) {
        std::fprintf(stderr, "usage: %s pictures|window|pages --league-db NAME [--delay MS]\n", argv[0]);
        return 2;
    }
    try {
        const QHash<QString, QString> env = bench::readServicesEnv();
        db::Connection connection(QStringLiteral("LIGA_CONNETION"));
        bench::connect(connection, env, options.value("--league-db"));
        if (mode == "pictures")
            return pictures(connection, options.value("--league-db"), options.value("--delay", "50").toInt());
        if (mode == "pages")
            return pageActions(connection, options.value("--league-db"), env);
        return window(connection, options.value("--league-db"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
