// kelmaro-demo-gen: fills the demo (central database, two league databases, pictures) or one league of a
// chosen size, from a seed, without network beyond the database server.
#include "demo/DemoSetup.h"
#include "demo/LeagueDatabase.h"
#include "demo/LeagueWriter.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The parenthesised values are the defaults the Arguments fields below start with, and the
// environment variable the web root falls back to.
const char* const usage =
    "usage: kelmaro-demo-gen [options]\n"
    "  (no mode)             the whole demo: central database, league databases, pictures\n"
    "      --central-db NAME   central database (kelmaro_demo)\n"
    "      --web-root DIR      the web server's root; pictures go to DIR/imagenes (KELMARO_WEB_ROOT)\n"
    "      --aes-key KEY       the login key of the demo (KelmaroDem)\n"
    "      --admin-password P  password of the demo administrator, user 7 (demo2026)\n"
    "  --league-db NAME      one league into database NAME (dropped first)\n"
    "  --out DIR             one league's table files (<Table>.csv.gz) into DIR, no database\n"
    "League size: --preset demo|small|million, then --years N --series N --categories N --teams N\n"
    "  --rounds N --players N --innings N\n"
    "Common: --seed N (2026), --today YYYY-MM-DD (today), --schema-dir DIR (db/ of the sources),\n"
    "  --work DIR (table files; a temporary folder when not given)\n"
    "Server: KELMARO_DB_HOST, KELMARO_DB_PORT, KELMARO_DB_USER, KELMARO_DB_PASSWORD from the environment.\n";

// Defaults are filled in at construction. The web root is read from the environment here, so a
// --web-root given on the command line replaces it.
struct Arguments {
    QString centralDb = QStringLiteral("kelmaro_demo");
    QString webRoot = qEnvironmentVariable("KELMARO_WEB_ROOT");
    QString aesKey = QStringLiteral("KelmaroDem");
    QString adminPassword = QStringLiteral("demo2026");
    QString leagueDb;
    QString out;
    QString work;
    QString schemaDir = QStringLiteral(KELMARO_SOURCE_DIR "/db");
    demo::LeagueOptions league;
};

[[noreturn]] void usageError(const QString& why) {
    std::fprintf(stderr, "kelmaro-demo-gen: %s\n%s", qPrintable(why), usage);
    std::exit(2);
}

// Options apply in the order given, so when the same field is set twice the later option wins.
// today starts as the current date before the loop, so --today can replace it.
Arguments parse(const QStringList& args) {
    Arguments a;
    a.league.today = QDate::currentDate();
    // Returns the argument after option i and moves i onto it, so the loop then continues past the
    // value. A missing value exits with status 2.
    auto value = [&](int& i) {
        if (i + 1 >= args.size())
            usageError(QStringLiteral("falta el valor de %1").arg(args[i]));
        return args[++i];
    };
    // The option text is kept before value() moves i, so the error names the option rather than
    // the bad value. For example, "--years x" fails toInt and exits with status 2.
    auto number = [&](int& i) {
        bool ok = false;
        const QString& option = args[i];
        const int n = value(i).toInt(&ok);
        if (!ok)
            usageError(QStringLiteral("%1 espera un número").arg(option));
        return n;
    };
    // --seed is read with toULongLong and its result is not checked, so a value that is not a
    // number becomes 0.
    for (int i = 1; i < args.size(); ++i) {
        const QString& o = args[i];
        if (o == QLatin1String("--central-db"))
            a.centralDb = value(i);
        else if (o == QLatin1String("--web-root"))
            a.webRoot = value(i);
        else if (o == QLatin1String("--aes-key"))
            a.aesKey = value(i);
        else if (o == QLatin1String("--admin-password"))
            a.adminPassword = value(i);
        else if (o == QLatin1String("--league-db"))
            a.leagueDb = value(i);
        else if (o == QLatin1String("--out"))
            a.out = value(i);
        else if (o == QLatin1String("--work"))
            a.work = value(i);
        else if (o == QLatin1String("--schema-dir"))
            a.schemaDir = value(i);
        else if (o == QLatin1String("--seed"))
            a.league.seed = value(i).toULongLong();
        else if (o == QLatin1String("--today")) {
            // Only the ISO form is read. A string in another form, or an impossible day, gives an
            // invalid date and exits with status 2.
            a.league.today = QDate::fromString(value(i), Qt::ISODate);
            if (!a.league.today.isValid())
                usageError(QStringLiteral("--today espera AAAA-MM-DD"));
        } else if (o == QLatin1String("--preset")) {
            const QString name = value(i);
            // applyPreset returning false means the name is not a known preset.
            if (!a.league.applyPreset(name))
                usageError(QStringLiteral("preset desconocido: %1").arg(name));
        } else if (o == QLatin1String("--years"))
            a.league.years = number(i);
        else if (o == QLatin1String("--series"))
            a.league.seriesPerYear = number(i);
        else if (o == QLatin1String("--categories"))
            a.league.categories = number(i);
        else if (o == QLatin1String("--teams"))
            a.league.teamsPerCategory = number(i);
        else if (o == QLatin1String("--rounds"))
            a.league.rounds = number(i);
        else if (o == QLatin1String("--players"))
            a.league.playersPerTeam = number(i);
        else if (o == QLatin1String("--innings"))
            a.league.inningsPerGame = number(i);
        else if (o == QLatin1String("--help") || o == QLatin1String("-h")) {
            // Help goes to standard output with status 0, unlike the usage errors, which go to
            // standard error with status 2.
            std::fputs(usage, stdout);
            std::exit(0);
        } else
            usageError(QStringLiteral("opción desconocida: %1").arg(o));
    }
    // --league-db and --out select different single-league modes, so asking for both is refused
    // before any work starts.
    if (!a.leagueDb.isEmpty() && !a.out.isEmpty())
        usageError(QStringLiteral("--league-db y --out no van juntos"));
    return a;
}

// Prints one line per league database, with the label left-aligned in 22 columns so the figures
// line up.
void printBuild(const QString& what, const demo::LeagueBuild& b) {
    std::printf("%-22s %6d juegos %9lld lineas de bateo %10lld filas  generar %7.2f s  cargar %7.2f s\n",
                qPrintable(what), b.written.games, static_cast<long long>(b.written.battingLines),
                static_cast<long long>(b.written.rows), b.written.seconds, b.loadSeconds);
}

} // namespace

// The modes are tried in order: --out first, which writes files and reads no server settings; then
// --league-db; otherwise the whole demo.
int main(int argc, char** argv) {
    // Pictures need fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Parsed outside the try: a usage error ends the process with std::exit(2) and is never caught
    // below.
    const Arguments a = parse(app.arguments());
    try {
        QTemporaryDir temporary;
        // The temporary folder is used only when --work is missing and is deleted when main
        // returns. A folder given with --work is left in place.
        const QString work = a.work.isEmpty() ? temporary.path() : a.work;
        if (!a.out.isEmpty()) {
            const demo::LeagueModel model = demo::LeagueModel::build(a.league);
            // Writes the table files straight into the --out folder; no database server is
            // contacted.
            const demo::WriteStats s = demo::LeagueWriter(model).write(a.out);
            std::printf("%s: %d juegos, %lld lineas de bateo, %lld filas en %.2f s\n", qPrintable(a.out),
                        s.games, static_cast<long long>(s.battingLines), static_cast<long long>(s.rows),
                        s.seconds);
            return 0;
        }
        // The server settings come from the environment, and are read only for the two modes that
        // need a database.
        const db::ConnectionSettings server = demo::serverFromEnvironment();
        if (!a.leagueDb.isEmpty()) {
            const demo::LeagueModel model = demo::LeagueModel::build(a.league);
            const demo::LeagueDatabase builder(server, a.schemaDir + QStringLiteral("/league.sql"));
            // The league's table files are staged in the liga subfolder of the work folder before
            // loading.
            printBuild(a.leagueDb, builder.build(model, a.leagueDb, work + QStringLiteral("/liga")));
            return 0;
        }
        // The whole demo writes pictures under the web root, so the demo cannot start without one.
        // The error thrown here ends in the catch below with status 1.
        if (a.webRoot.isEmpty())
            throw db::DbError(QStringLiteral("Falta --web-root (o KELMARO_WEB_ROOT)."));
        demo::DemoOptions options;
        options.server = server;
        options.centralDatabase = a.centralDb;
        options.webRoot = a.webRoot;
        options.schemaDir = a.schemaDir;
        options.workDir = work;
        options.aesKey = a.aesKey;
        options.adminPassword = a.adminPassword;
        options.seed = a.league.seed;
        options.today = a.league.today;
        const demo::DemoReport report = demo::DemoSetup(options).run();
        // The database labels come from DemoSetup::leagues(), indexed in step with report.leagues,
        // so both must list the leagues in the same order, with leagues() at least as long.
        const QVector<demo::DemoLeague> leagues = demo::DemoSetup::leagues();
        for (int i = 0; i < report.leagues.size(); ++i)
            printBuild(leagues[i].database, report.leagues[i]);
        std::printf("%s: %d imagenes; demo lista en %.2f s\n",
                    qPrintable(a.webRoot + QStringLiteral("/imagenes")), report.images, report.seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelmaro-demo-gen: %s\n", e.what());
        return 1;
    }
}
