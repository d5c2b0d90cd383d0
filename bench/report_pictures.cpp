// Time to the finished Document of reports with many pictures over a web server that waits a set time
// before every answer, and the peak memory, for each way of fetching the pictures:
//   every-call   one request per band that shows a picture, a second one for the silhouette on failure
//   undeclared   the run's cache without a declaration: each distinct picture once, as bands first ask
//   prefetched   the run's cache with the form's declaration: distinct pictures in parallel before layout
// Reports: "calendar", 2,429 games of 30 teams with both clubs' logos on every line; "photos", 1,000
// players with a photo each (every tenth missing) in two columns. Both carry the league logo on every page.
//   bench_report_pictures [--delay MS] [--games N] [--players N]
// runs every report and way in a process of its own (the peak memory is per process) and prints a table;
//   bench_report_pictures --one REPORT WAY [--delay MS] [--games N] [--players N]
// runs one. Database server from run/services.env (or KELMARO_SERVICES_ENV); pictures are served from a
// temporary folder by a server of the benchmark's own on 127.0.0.1.
#include "ServicesEnv.h"
#include "WebPictures.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/ReportFrame.h"
#include "support/CountingWebServer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace std::chrono_literals;
using report::mm;
using reports::WebImages;

namespace {

// Defaults for one run. Children receive only the options the user gave, so they fall back to
// these same values.
struct Options {
    int delayMs = 50;
    int games = 2429;
    int players = 1000;
};

using bench::jpeg;
using bench::write;

// Runs a statement that returns no rows. Errors propagate as exceptions out of the Rows
// constructor and into main's handlers.
void exec(db::Connection& c, const QString& sql) {
    db::Query q;
    q.setConnection(&c);
    q.setSql(sql);
    q.exec();
}

// A scratch database with the report's rows; dropped at the end.
class Rows {
public:
    // Builds the scratch database first on the server connection, then creates both tables through
    // a second connection whose settings name that database.
    Rows(const Options& o) : settings_(bench::serverSettings(bench::readServicesEnv())) {
        name_ = QStringLiteral("bench_pictures_%1").arg(QCoreApplication::applicationPid());
        server_.setSettings(settings_);
        // The process id makes the name unique per child process, since each report and way runs
        // in its own process.
        exec(server_, QStringLiteral("CREATE DATABASE `%1`").arg(name_));
        settings_.database = name_;
        league_.setSettings(settings_);
        exec(league_, "CREATE TABLE Juegos (NumJuego INT PRIMARY KEY, Fecha DATE, CodigoVis VARCHAR(2),"
                      " CodigoHom VARCHAR(2), NombreVis VARCHAR(30), NombreHom VARCHAR(30))");
        exec(league_, "CREATE TABLE Jugadores (Codigo VARCHAR(11) PRIMARY KEY, Nombre VARCHAR(40),"
                      " Numero INT)");
        QStringList rows;
        // Sends the buffered value tuples as one multi-row INSERT and empties the buffer. Calling
        // it with nothing buffered does nothing, so the final call after each loop is harmless
        // when the count is a multiple of 500.
        const auto flush = [&](const QString& insert) {
            if (!rows.isEmpty())
                exec(league_, insert + rows.join(','));
            rows.clear();
        };
        for (int g = 1; g <= o.games; ++g) {
            // Teams are numbered 1 to 30. For g = 1, vis = 7 % 30 + 1 = 8 and hom = 14 % 30 + 1 =
            // 15, stored as codes '08' and '15'.
            const int vis = (g * 7) % 30 + 1;
            int hom = (g * 11 + 3) % 30 + 1;
            // Moves home to the next team, wrapping 30 to 1.
            if (hom == vis)
                hom = hom % 30 + 1;
            // Fifteen games share a day: g = 30 gives 30 / 15 = 2, so the date is 2019-03-22. Team
            // codes are zero-padded to two digits so they match the logo file names.
            rows << QStringLiteral("(%1,'%2','%3','%4','Equipo %3','Equipo %4')")
                        .arg(g)
                        .arg(QDate(2019, 3, 20).addDays(g / 15).toString(Qt::ISODate))
                        .arg(vis, 2, 10, QLatin1Char('0'))
                        .arg(hom, 2, 10, QLatin1Char('0'));
            // Batches of 500 rows keep each INSERT statement to a bounded size.
            if (rows.size() == 500)
                flush("INSERT INTO Juegos VALUES ");
        }
        flush("INSERT INTO Juegos VALUES ");
        for (int p = 1; p <= o.players; ++p) {
            // Player codes run from 500001 upward, the same numbers used for the photo file names.
            rows << QStringLiteral("('%1','Jugador número %2',%2)").arg(500000 + p).arg(p);
            if (rows.size() == 500)
                flush("INSERT INTO Jugadores VALUES ");
        }
        flush("INSERT INTO Jugadores VALUES ");
    }
    // Closes the league connection first, then drops the database through the server connection.
    // Any exception is swallowed because this destructor runs during unwinding when runOne fails.
    ~Rows() {
        try {
            league_.disconnect();
            exec(server_, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
        } catch (...) {
        }
    }
    db::Connection& league() { return league_; }

private:
    db::ConnectionSettings settings_;
    QString name_;
    db::Connection server_{QStringLiteral("SERVER")};
    db::Connection league_{QStringLiteral("LIGA_CONNETION")};
};

// Team logos 200x200, photos 240x300 (every tenth player has none), the league logo, the silhouette.
void writePictures(const QString& root, const Options& o) {
    // Logo file names are the two-digit team codes, so every CodigoVis and CodigoHom in Juegos has
    // a file.
    for (int t = 1; t <= 30; ++t)
        write(root + QStringLiteral("/imagenes/equipos/%1.jpg").arg(t, 2, 10, QLatin1Char('0')),
              jpeg({200, 200}, QColor::fromHsv(t * 12, 200, 200)));
    // Players whose number is a multiple of 10 get no file. Requests for their photos fail, which
    // exercises the silhouette fallback.
    for (int p = 1; p <= o.players; ++p)
        if (p % 10 != 0)
            write(root + QStringLiteral("/imagenes/equipos/%1.jpg").arg(500000 + p),
                  jpeg({240, 300}, QColor::fromHsv(p % 360, 120, 180)));
    // The league logo is a PNG named 01, the same code runOne gives codigoLiga.
    QImage logo(160, 120, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    logo.save(root + "/imagenes/LOGOS_LIGAS/01.png");
    write(root + "/imagenes/FotoSilueta.jpg", jpeg({120, 150}, Qt::gray));
}

// Both reports use this header with the calendar subtitle; only its layout, not its wording,
// matters to the timing.
report::Band header(const reports::ReportFrame& frame, const report::PageSetup& page) {
    reports::HeaderOptions options;
    options.subtitles = {{"QRLabelTitulo", "C A L E N D A R I O", 14}};
    return frame.pageHeader(page, options);
}

// The only difference between the undeclared and prefetched ways is whether a picture declaration
// is passed to frame.run.
report::Document calendar(reports::ReportFrame& frame, bool declare) {
    db::Query games("QryCalendario");
    games.setSql(QStringLiteral("SELECT * FROM Juegos ORDER BY NumJuego"));
    const auto definition = [&] {
        report::ReportDefinition r;
        r.page.orientation = report::Orientation::Landscape;
        r.pageHeader = header(frame, r.page);
        r.pageFooters = {frame.pageFooter(r.page)};
        r.detail.name = "DetailBand1";
        r.detail.height = mm(9);
        r.detail.elements = {
            report::fieldText("QRDBTextJuego", QRectF(0, mm(2), mm(15), mm(5)), "NumJuego"),
            report::fieldText("QRDBTextFecha", QRectF(mm(15), mm(2), mm(25), mm(5)), "Fecha"),
            report::picture("QRImageVis", QRectF(mm(45), mm(0.5), mm(8), mm(8))),
            report::fieldText("QRDBTextVis", QRectF(mm(55), mm(2), mm(60), mm(5)), "NombreVis"),
            report::picture("QRImageHom", QRectF(mm(125), mm(0.5), mm(8), mm(8))),
            report::fieldText("QRDBTextHom", QRectF(mm(135), mm(2), mm(60), mm(5)), "NombreHom")};
        // The WebImages is captured by value into beforePrint, which runs once per detail record
        // during layout.
        const WebImages images = frame.images();
        // Each detail band requests two logos, so a report of 2,429 games makes 4,858 picture
        // requests before any caching.
        r.detail.beforePrint = [images](report::BandEvent& e) {
            images.FetchWebImage(images.teamLogo(e.record.value("CodigoVis").toString()),
                                 net::ImageKind::Jpeg, *e.band.element("QRImageVis"));
            images.FetchWebImage(images.teamLogo(e.record.value("CodigoHom").toString()),
                                 net::ImageKind::Jpeg, *e.band.element("QRImageHom"));
        };
        return r;
    };
    // Left empty when declare is false; the frame then receives no list of pictures to fetch
    // ahead.
    reports::PictureDeclaration pictures;
    if (declare)
        pictures = [](const db::Query& rows, const WebImages& images) {
            reports::WebPictures p = reports::picturesOfRows(rows, "CodigoVis", images, &WebImages::teamLogo);
            const reports::WebPictures home =
                reports::picturesOfRows(rows, "CodigoHom", images, &WebImages::teamLogo);
            p.insert(p.end(), home.begin(), home.end());
            return p;
        };
    return frame.run({games, {}}, {}, definition, pictures);
}

// Two columns of 22 mm bands, one player per band, each with one photo request.
report::Document photos(reports::ReportFrame& frame, bool declare) {
    db::Query players("QryJugadores");
    players.setSql(QStringLiteral("SELECT * FROM Jugadores ORDER BY Codigo"));
    const auto definition = [&] {
        report::ReportDefinition r;
        r.page.columns = 2;
        r.pageHeader = header(frame, r.page);
        r.pageFooters = {frame.pageFooter(r.page)};
        r.detail.name = "DetailBand1";
        r.detail.height = mm(22);
        r.detail.elements = {
            report::picture("QRImageFoto", QRectF(0, mm(1), mm(16), mm(20))),
            report::fieldText("QRDBTextNombre", QRectF(mm(18), mm(2), mm(60), mm(6)), "Nombre"),
            report::fieldText("QRDBTextNumero", QRectF(mm(18), mm(9), mm(20), mm(6)), "Numero")};
        const WebImages images = frame.images();
        r.detail.beforePrint = [images](report::BandEvent& e) {
            images.FetchWebImage(images.playerPhoto(e.record.value("Codigo").toString()),
                                 net::ImageKind::Jpeg, *e.band.element("QRImageFoto"));
        };
        return r;
    };
    reports::PictureDeclaration pictures;
    if (declare)
        pictures = [](const db::Query& rows, const WebImages& images) {
            return reports::picturesOfRows(rows, "Codigo", images, &WebImages::playerPhoto);
        };
    return frame.run({players, {}}, {}, definition, pictures);
}

// ru_maxrss is the highest resident size this process has reached, in kilobytes on Linux. It never
// goes down, so each way needs a fresh process.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One report one way: prints "ms requests pages peak-kb base-kb".
int runOne(const QString& which, const QString& way, const Options& o) {
    Rows rows(o);
    QTemporaryDir root;
    writePictures(root.path(), o);
    testsupport::CountingWebServer server(root.path());
    // Every answer waits this long, so total time mostly tracks the number of requests and whether
    // they overlap.
    server.setDelay(std::chrono::milliseconds(o.delayMs));

    login::LeagueContext league;
    league.connection = &rows.league();
    league.codigoLiga = "01";
    league.nombreLiga = "Liga de Prueba";
    league.imagenesWEB = "/imagenes/equipos/";
    league.settings.webBaseUrl = server.url();
    // Ten seconds per picture keeps slow answers, which take only delayMs, from being counted as
    // failures.
    league.settings.imageTimeoutMs = 10000;
    reports::ReportFrame frame(league);
    // Any way other than every-call uses the cache; any report name other than calendar runs
    // photos.
    frame.fetching = way == "every-call" ? WebImages::Fetching::EveryCall : WebImages::Fetching::Cached;
    const bool declare = way == "prefetched";

    // Taken after the rows, pictures and server are set up, so base-kb shows the memory used
    // before the report starts.
    const long base = peakKb();
    QElapsedTimer clock;
    clock.start();
    const report::Document doc = which == "calendar" ? calendar(frame, declare) : photos(frame, declare);
    // Covers the query, every picture fetch and the layout, up to the finished Document.
    const qint64 ms = clock.elapsed();
    std::printf("%lld %d %d %ld %ld\n", static_cast<long long>(ms), server.requests(), int(doc.pages.size()),
                peakKb(), base);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // An existing platform setting is kept; otherwise the offscreen platform lets image and font
    // work run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options o;
    QString one, way;
    QStringList pass; // options for the child processes
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool value = i + 1 < args.size();
        if (a == "--delay" && value)
            o.delayMs = args[++i].toInt();
        else if (a == "--games" && value)
            o.games = args[++i].toInt();
        else if (a == "--players" && value)
            o.players = args[++i].toInt();
        else if (a == "--one" && i + 2 < args.size()) {
            one = args[++i];
            way = args[++i];
            continue;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--delay MS] [--games N] [--players N] [--one calendar|photos "
                         "every-call|undeclared|prefetched]\n",
                         argv[0]);
            return 2;
        }
        // Forwards delay, games and players unchanged to every child, so all ways measure the same
        // data.
        pass << a << args[i];
    }
    try {
        // Child mode: measures one combination and returns. Exceptions are caught so the parent
        // sees a nonzero exit code.
        if (!one.isEmpty())
            return runOne(one, way, o);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("%d ms a request; calendar %d games of 30 teams, photos %d players\n", o.delayMs, o.games,
                o.players);
    std::printf("%-9s %-11s %10s %9s %6s %10s %8s\n", "report", "way", "ms", "requests", "pages", "peak MB",
                "faster");
    for (const QString& report : {QStringLiteral("calendar"), QStringLiteral("photos")}) {
        // Holds the every-call time of the current report. Because every-call runs first, its own
        // row shows 1.0x and the later rows show their speed-up over it.
        double before = 0;
        for (const QString& w :
             {QStringLiteral("every-call"), QStringLiteral("undeclared"), QStringLiteral("prefetched")}) {
            QProcess child;
            // The child's errors pass straight to this terminal, while its stdout is kept for
            // parsing.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), QStringList{"--one", report, w} + pass);
            // No timeout: a child that hangs stops the whole table.
            if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                std::fprintf(stderr, "%s %s failed\n", qPrintable(report), qPrintable(w));
                return 1;
            }
            // Fields are ms, requests, pages, peak-kb and base-kb. QList::value gives an empty
            // entry for any missing field instead of failing.
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            const double ms = f.value(0).toDouble();
            if (w == "every-call")
                before = ms;
            std::printf("%-9s %-11s %10.0f %9s %6s %10.1f %7.1fx\n", qPrintable(report), qPrintable(w), ms,
                        f.value(1).constData(), f.value(2).constData(), f.value(3).toDouble() / 1024,
                        ms > 0 ? before / ms : 0.0);
            // Flushes so each row appears as soon as its child finishes, not after all six runs.
            std::fflush(stdout);
        }
    }
    return 0;
}
