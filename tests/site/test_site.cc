// The league's web site: pages and feeds built from a generated league, checked with html5lib and icalendar,
// published over the private FTP server and read back over its HTTP server, and opened in a real browser.
#include "../publishing/FtpFixture.h"
#include "demo/LeagueDatabase.h"
#include "demo/LeagueModel.h"
#include "league/LeagueLoader.h"
#include "platform/db/Query.h"
#include "platform/net/HttpGet.h"
#include "site/CalendarFeed.h"
#include "site/Publish.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"
#include "support/LeagueFixture.h"
#include "support/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed date and a noon UTC timestamp are passed to generation and publishing, so dates, ages
// and feed stamps do not depend on the clock.
const QDate Hoy(2026, 6, 15);
const QDateTime Ahora(Hoy, QTime(12, 0), QTimeZone::utc());

// The small generated league: one category of four teams, a series a year, every game played through.
class SiteTest : public testing::Test {
protected:
    // Runs once for the suite. It builds the "small" preset league with seed 26, dated Hoy, into a
    // database named after the process id so that concurrent runs do not collide. The league's
    // images go under the temporary folder.
    static void SetUpTestSuite() {
        work = new QTemporaryDir;
        database = QStringLiteral("site_test_%1").arg(QCoreApplication::applicationPid());
        demo::LeagueOptions o;
        o.applyPreset(QStringLiteral("small"));
        o.seed = 26;
        o.today = Hoy;
        const demo::LeagueDatabase builder(testsupport::serverSettings(),
                                           testsupport::sourcePath(QStringLiteral("db/league.sql")));
        builder.build(demo::LeagueModel::build(o), database, work->filePath(QStringLiteral("liga")));
        fixture = new LeagueFixture(database, publishingSettings(), true);
        // Uses the lowest category code and that category's series with the most calendar games,
        // breaking ties by the highest series code.
        categoria = scalar("SELECT MIN(Codigo) FROM CATEGORIAS").toInt();
        serie = scalar(QStringLiteral("SELECT Serie FROM Calendario WHERE Categoria = %1 GROUP BY Serie "
                                      "ORDER BY COUNT(*) DESC, Serie DESC LIMIT 1")
                           .arg(categoria))
                    .toString();
        // A suspended game, a minor and an adult among the players of the series' box scores.
        suspendido =
            scalar(QStringLiteral("SELECT MIN(ID) FROM Calendario WHERE Serie = '%1'").arg(serie)).toInt();
        fixture->exec(QStringLiteral("UPDATE Calendario SET Suspendido = 1 WHERE ID = %1;").arg(suspendido));
        // Two players with at least one at-bat in the series' box scores, ordered by code. The
        // first becomes the minor; OFFSET 1 picks the second as the adult.
        const QString players =
            QStringLiteral("SELECT DISTINCT Cod_Jug FROM Numeritos WHERE Temporada = '%1' "
                           "AND VB > 0 ORDER BY Cod_Jug LIMIT 2")
                .arg(serie);
        minor = scalar(players).toString();
        adult = scalar(players + " OFFSET 1").toString();
        // Against Hoy (15 June 2026), a birth date of 16 June 2010 is under 18, while 15 June 2008
        // turns 18 that very day. The names are set so the pages can be searched for them.
        fixture->exec(QStringLiteral("UPDATE Jugadores SET Nombre = 'Tomas', Apellidos = 'Alvarez Rios', "
                                     "Fecha_Nac = '2010-06-16' WHERE Codigo = '%1';"
                                     "UPDATE Jugadores SET Nombre = 'Pedro', Apellidos = 'Zamora', "
                                     "Fecha_Nac = '2008-06-15' WHERE Codigo = '%2';")
                          .arg(minor, adult));
    }
    // Deletes the fixture first, then drops the generated database over a separate admin
    // connection and removes the temporary folder.
    static void TearDownTestSuite() {
        delete fixture;
        db::Connection admin(QStringLiteral("SITE-ADMIN"));
        admin.setSettings(testsupport::serverSettings());
        league::LeagueLoader::dropDatabase(admin, database);
        delete work;
    }
    // First column of the first row, or a null QVariant when the query returns no rows, which
    // converts to 0 or an empty string.
    static QVariant scalar(const QString& sql) {
        db::Query q;
        q.setConnection(fixture->connection.get());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, q.fieldNames().first());
    }
    // A league context of its own code, so each test publishes into a folder of its own.
    static login::LeagueContext league(const QString& code) {
        // Only codigoLiga differs from the fixture's context; the connection and settings stay
        // shared.
        login::LeagueContext c = fixture->context();
        c.codigoLiga = code;
        return c;
    }
    // The category, the series and the fixed date that every site build in this suite uses.
    static site::SiteInput input() { return {categoria, serie, Hoy}; }
    // Counts the category's games in the series. Given a team, it counts only games where that
    // team is visitor or home.
    static int calendarGames(const QString& team = {}) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM Calendario WHERE Serie = '%1' AND Categoria = %2")
                          .arg(serie)
                          .arg(categoria);
        if (!team.isEmpty())
            sql += QStringLiteral(" AND (Cod_Vis = '%1' OR Cod_Hom = '%1')").arg(team);
        return scalar(sql).toInt();
    }

    static QTemporaryDir* work;
    static QString database;
    static LeagueFixture* fixture;
    static int categoria;
    static QString serie;
    static int suspendido;
    static QString minor;
    static QString adult;
};
// Definitions of the static members the suite sets up in SetUpTestSuite.
QTemporaryDir* SiteTest::work = nullptr;
QString SiteTest::database;
LeagueFixture* SiteTest::fixture = nullptr;
int SiteTest::categoria = 0;
QString SiteTest::serie;
int SiteTest::suspendido = 0;
QString SiteTest::minor;
QString SiteTest::adult;

// check_site.py over a folder: its JSON, with every parse error failing the test.
QJsonObject checked(const QString& folder) {
    // Runs the checker with python3 for up to 120 s. A non-zero exit fails the test and prints
    // stderr. Output that is not a JSON object gives an empty object.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {testsupport::sourcePath(QStringLiteral("tests/site/check_site.py")), folder});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonArray events(const QJsonObject& site, const QString& feed) {
    // site.feeds[feed].events, or an empty array when any level is missing.
    return site[QStringLiteral("feeds")][feed][QStringLiteral("events")].toArray();
}

QJsonObject eventOf(const QJsonArray& list, const QString& uidPart) {
    // The first event whose uid starts with the prefix, e.g. "juego-17-". With no match the empty
    // object makes lookups such as ["status"] yield empty strings.
    for (const QJsonValue& e : list)
        if (e[QStringLiteral("uid")].toString().startsWith(uidPart))
            return e.toObject();
    return {};
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder with its bytes, by relative path.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are paths relative to the folder. std::map keeps them sorted, so two snapshots
        // compare equal whatever order the iterator walked.
        files[QDir(folder).relativeFilePath(path)] = fileBytes(path);
    }
    return files;
}

} // namespace

TEST(SiteNames, MinorsByBirthDate) {
    const QDate hoy(2026, 6, 15);
    // Turning 18 on hoy counts as adult; one day short, or no birth date at all, shows the given
    // name and the initial of the surnames. The full flag shows a minor in full.
    const struct {
        QDate nacimiento;
        bool full;
        QString shown;
    } cases[] = {
        {QDate(2008, 6, 15), false, "Tomas Alvarez Rios"}, // 18 today
        {QDate(2008, 6, 16), false, "Tomas A."},           // 18 tomorrow
        {QDate(), false, "Tomas A."},                      // no birth date: a minor
        {QDate(2012, 1, 1), true, "Tomas Alvarez Rios"},   // minors=full
        {QDate(1990, 2, 28), false, "Tomas Alvarez Rios"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(site::publicName({"Tomas", "Alvarez Rios", c.nacimiento}, hoy, c.full), c.shown)
            << c.nacimiento.toString(Qt::ISODate).toStdString();
}

TEST(SiteFeed, LinesFoldAt75OctetsWithoutSplittingACharacter) {
    // 200 ASCII octets; "SUMMARY:" followed by 90 two-octet UTF-8 characters, so a cut could land
    // inside one; and exactly 75 and 76 octets to test the limit from both sides.
    for (const QByteArray& line :
         {QByteArray(200, 'x'), QStringLiteral("SUMMARY:").toUtf8() + QString(90, QChar(0xF1)).toUtf8(),
          QByteArray(75, 'y'), QByteArray(76, 'z')}) {
        const QByteArray folded = site::foldLine(line);
        ASSERT_TRUE(folded.endsWith("\r\n"));
        // Drops the final CRLF and splits on LF; each part but the last still ends in CR, which is
        // chopped below.
        const QList<QByteArray> parts = folded.chopped(2).split('\n');
        QByteArray unfolded;
        for (int i = 0; i < parts.size(); ++i) {
            QByteArray part = parts[i];
            if (part.endsWith('\r'))
                part.chop(1);
            EXPECT_LE(part.size(), 75);
            // A round trip through QString that alters the bytes shows a multi-octet character was
            // split between two lines.
            EXPECT_TRUE(QString::fromUtf8(part).toUtf8() == part) << "a character cut in two";
            // Each continuation line starts with one space, which is dropped before rejoining so
            // the result must equal the input.
            unfolded += i ? part.mid(1) : part;
            if (i) {
                EXPECT_EQ(parts[i][0], ' ');
            }
        }
        EXPECT_EQ(unfolded, line);
        // A line of 75 octets or fewer stays whole; 76 already folds.
        EXPECT_EQ(parts.size() == 1, line.size() <= 75) << line.size();
    }
}

TEST(SiteFeed, TimeZoneWithSummerTimeHasBothObservances) {
    // For New York in 2026, daylight time starts on 8 March at 02:00 going from -0500 to -0400,
    // and standard time returns on 1 November.
    const QByteArray tz = site::vtimezone(QTimeZone("America/New_York"), 2026, 2026);
    EXPECT_TRUE(tz.contains("TZID:America/New_York\r\n"));
    EXPECT_TRUE(
        tz.contains("BEGIN:DAYLIGHT\r\nDTSTART:20260308T020000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400"))
        << tz.toStdString();
    EXPECT_TRUE(
        tz.contains("BEGIN:STANDARD\r\nDTSTART:20261101T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500"))
        << tz.toStdString();
}

TEST_F(SiteTest, PagesAreHtml5AndFeedsHaveEveryGameInTheirZone) {
    QTemporaryDir out;
    // writeSite writes to a local folder. Its sent list ends with the index page and then the
    // manifest.
    const site::Published done = site::writeSite(league("W1"), input(), out.path(), Ahora);
    EXPECT_EQ(done.sent.last(), site::manifestName);
    EXPECT_EQ(done.sent.value(done.sent.size() - 2), site::indexName);
    const QJsonObject site = checked(out.path());

    const int results =
        scalar(QStringLiteral("SELECT COUNT(*) FROM Resultados JOIN Equipos ON Equipos.Codigo = "
                              "CodigoGanador WHERE CodigoTorneo = '%1' AND Cod_Categoria = %2")
                   .arg(serie)
                   .arg(categoria))
            .toInt();
    ASSERT_GT(results, 0);
    // Five fixed pages plus one page per result whose winner is a team of this category.
    EXPECT_EQ(site[QStringLiteral("html")].toArray().size(), 5 + results); // one page per game

    const QJsonArray all = events(site, "calendario.ics");
    ASSERT_EQ(all.size(), calendarGames());
    // Every game in the league feed uses the single zone America/Santo_Domingo.
    EXPECT_EQ(site["feeds"]["calendario.ics"]["zones"].toArray(), QJsonArray{"America/Santo_Domingo"});
    int cancelled = 0;
    for (const QJsonValue& e : all) {
        EXPECT_EQ(e["tzid"].toString(), "America/Santo_Domingo");
        EXPECT_TRUE(e["summary"].toString().contains(" vs "));
        EXPECT_FALSE(e["location"].toString().isEmpty());
        // The bool adds 1 for each cancelled event; the total must equal the games flagged
        // Suspendido in the database.
        cancelled += e["status"].toString() == "CANCELLED";
    }
    EXPECT_EQ(cancelled,
              scalar(QStringLiteral("SELECT COUNT(*) FROM Calendario WHERE Serie = '%1' AND Categoria = %2 "
                                    "AND Suspendido = 1")
                         .arg(serie)
                         .arg(categoria))
                  .toInt());
    EXPECT_EQ(eventOf(all, QStringLiteral("juego-%1-").arg(suspendido))["status"].toString(), "CANCELLED");

    // Santo Domingo keeps UTC-4 all year: a 18:30 game starts at 22:30 UTC.
    db::Query first;
    first.setConnection(fixture->connection.get());
    first.setSql(QStringLiteral("SELECT Fecha, Hora FROM Calendario WHERE ID = %1").arg(suspendido));
    first.open();
    // Reads the stored date and hour as if they were UTC, then adds four hours. For example, 18:30
    // gives 22:30Z, which must equal the event's UTC start.
    const QDateTime local(first.value(QStringLiteral("Fecha")).toDate(),
                          QTime::fromString(first.text(QStringLiteral("Hora")), QStringLiteral("HH:mm:ss")),
                          QTimeZone::utc());
    EXPECT_EQ(eventOf(all, QStringLiteral("juego-%1-").arg(suspendido))["utc"].toString(),
              local.addSecs(4 * 3600).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));

    // One feed per team, with that team's games.
    db::Query teams;
    teams.setConnection(fixture->connection.get());
    teams.setSql(QStringLiteral("SELECT Codigo FROM Equipos WHERE Cod_Categoria = %1").arg(categoria));
    teams.open();
    ASSERT_GT(teams.recordCount(), 1);
    // Each team of the category has its own feed, equipo-CODE.ics, with exactly as many events as
    // that team's games.
    for (; !teams.eof(); teams.next()) {
        const QString code = teams.text(QStringLiteral("Codigo"));
        EXPECT_EQ(events(site, "equipo-" + code + ".ics").size(), calendarGames(code)) << code.toStdString();
    }

    // The minor by given name and initial, the adult in full, wherever the pages name them.
    QByteArray pages;
    // All HTML pages concatenated, so a name is searched across the whole site at once.
    for (const QString& f : QDir(out.path()).entryList({"*.html"}))
        pages += fileBytes(out.filePath(f));
    EXPECT_TRUE(pages.contains("Tomas A.")) << "the minor's lines are in the box scores";
    // The minor's surnames never appear on any page, not even in the box scores.
    EXPECT_FALSE(pages.contains("Alvarez"));
    EXPECT_TRUE(pages.contains("Pedro Zamora"));
    // The standings of every division with their headings; the logos from the league's image folder.
    const QByteArray standings = fileBytes(out.filePath("posiciones.html"));
    EXPECT_TRUE(standings.contains("<th class=\"n\" scope=\"col\">PTOS.</th>"));
    // Logos are referenced from the league's image folder as CSS backgrounds, not copied into the
    // site.
    EXPECT_TRUE(standings.contains("background-image:url(/imagenes/liga/"));
    EXPECT_TRUE(standings.contains("<meta name=\"viewport\""));
}

TEST_F(SiteTest, UidsStayAndAMovedGameRaisesItsSequence) {
    QTemporaryDir out;
    // Writes into the W2 folder. The second write, a day later with no data changed, must rewrite
    // only the manifest and leave every event, stamps included, as it was.
    site::writeSite(league("W2"), input(), out.path(), Ahora);
    const QJsonArray before = events(checked(out.path()), "calendario.ics");
    const site::Published again = site::writeSite(league("W2"), input(), out.path(), Ahora.addDays(1));
    EXPECT_EQ(again.sent, QStringList{site::manifestName}) << again.sent.join(' ').toStdString();
    EXPECT_EQ(events(checked(out.path()), "calendario.ics"), before);

    // The series' last game moves one hour later. It is moved back right after the write so the
    // other tests see the original schedule.
    const int moved =
        scalar(QStringLiteral("SELECT MAX(ID) FROM Calendario WHERE Serie = '%1'").arg(serie)).toInt();
    fixture->exec(
        QStringLiteral("UPDATE Calendario SET Hora = ADDTIME(Hora, '01:00:00') WHERE ID = %1;").arg(moved));
    const site::Published after = site::writeSite(league("W2"), input(), out.path(), Ahora.addDays(2));
    fixture->exec(
        QStringLiteral("UPDATE Calendario SET Hora = SUBTIME(Hora, '01:00:00') WHERE ID = %1;").arg(moved));
    EXPECT_TRUE(after.sent.contains("calendario.ics"));
    EXPECT_TRUE(after.sent.contains("calendario.html"));
    // Moving a game changes the league feed and the calendar page; the standings page is not
    // rewritten.
    EXPECT_FALSE(after.sent.contains("posiciones.html"));
    const QJsonArray now = events(checked(out.path()), "calendario.ics");
    ASSERT_EQ(now.size(), before.size());
    // Events keep their order and uid. Only the moved game has sequence 1 and a new start and
    // stamp; every other event keeps sequence 0 and its stamp.
    for (int i = 0; i < now.size(); ++i) {
        const bool isMoved = now[i]["uid"].toString().startsWith(QStringLiteral("juego-%1-").arg(moved));
        EXPECT_EQ(now[i]["uid"], before[i]["uid"]);
        EXPECT_EQ(now[i]["sequence"].toInt(), isMoved ? 1 : 0) << now[i]["uid"].toString().toStdString();
        EXPECT_EQ(now[i]["start"] != before[i]["start"], isMoved);
        EXPECT_EQ(now[i]["stamp"] != before[i]["stamp"], isMoved);
    }
}

TEST_F(SiteTest, PublishesOnlyWhatChangedAndAFailureLeavesThePreviousSite) {
    // A code from the process id keeps the remote folder apart from other runs; the guard removes
    // it however the test ends.
    const login::LeagueContext l =
        league(QStringLiteral("P%1").arg(QCoreApplication::applicationPid() % 100000));
    const QString folder = site::remoteSiteFolder(l.codigoLiga, categoria, serie);
    const QString disk = testsupport::services().ftpHome + folder;
    const auto cleanup = qScopeGuard([&] {
        QDir(testsupport::services().ftpHome + "/httpdocs/ligas/" + l.codigoLiga).removeRecursively();
    });
    reports::NoProgress bar;

    // publishSite uploads over FTP. On the first run every file is sent, with the index second to
    // last and the manifest last.
    const site::Published first = site::publishSite(l, input(), bar, Ahora);
    EXPECT_EQ(first.sent.size(), first.files);
    EXPECT_EQ(first.sent.last(), site::manifestName);
    EXPECT_EQ(first.sent.value(first.sent.size() - 2), site::indexName);
    const std::map<QString, QByteArray> published = snapshot(disk);
    // The count on the server equals the files sent, so no staging copy remains.
    EXPECT_EQ(int(published.size()), first.files); // no staging file left behind
    checked(disk);

    // Served by the web server as stored.
    for (const QString& file :
         {QStringLiteral("index.html"), QStringLiteral("calendario.ics"), QStringLiteral("estilo.css")}) {
        // The HTTP path is the remote folder without its "/httpdocs" prefix. The body served must
        // be the exact stored bytes.
        const net::HttpResult r = net::httpGet(
            QUrl(testsupport::services().httpUrl + folder.mid(QStringLiteral("/httpdocs").size()) + file));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.body, published.at(file)) << file.toStdString();
    }

    // Nothing changed: nothing stored, not even the manifest.
    const QDateTime stamp = QFileInfo(disk + site::indexName).lastModified();
    const site::Published second = site::publishSite(l, input(), bar, Ahora.addDays(1));
    EXPECT_TRUE(second.sent.isEmpty()) << second.sent.join(' ').toStdString();
    EXPECT_EQ(snapshot(disk), published);
    EXPECT_EQ(QFileInfo(disk + site::indexName).lastModified(), stamp);

    // A game moves, and the server refuses one of the changed files: what was published stays as it was.
    const QString team =
        scalar(QStringLiteral("SELECT MAX(Cod_Hom) FROM Calendario WHERE Serie = '%1'").arg(serie))
            .toString();
    // The highest-ID game in the series of the highest home team code moves to a new stadium. The
    // guard puts the old stadium back on any exit.
    const int moved =
        scalar(QStringLiteral("SELECT MAX(ID) FROM Calendario WHERE Serie = '%1' AND Cod_Hom = '%2'")
                   .arg(serie, team))
            .toInt();
    const QString stadium =
        scalar(QStringLiteral("SELECT Estadio FROM Calendario WHERE ID = %1").arg(moved)).toString();
    fixture->exec(
        QStringLiteral("UPDATE Calendario SET Estadio = 'Estadio Nuevo' WHERE ID = %1;").arg(moved));
    const auto restore = qScopeGuard([&] {
        fixture->exec(
            QStringLiteral("UPDATE Calendario SET Estadio = '%1' WHERE ID = %2;").arg(stadium).arg(moved));
    });
    // A directory with the staging name of that team's feed blocks its upload, so publishSite
    // throws PublishError. The snapshot shows that no published file, including the calendar page,
    // was replaced.
    const QString blocker = disk + "equipo-" + team + ".ics.nuevo";
    ASSERT_TRUE(QDir().mkpath(blocker));
    EXPECT_THROW(site::publishSite(l, input(), bar, Ahora.addDays(2)), site::PublishError);
    QDir(blocker).removeRecursively();
    EXPECT_EQ(snapshot(disk), published);

    // With the blocker gone, the next run sends the team feed and the calendar page but not the
    // standings. The moved game's sequence rises to 1 and its location shows the new stadium.
    const site::Published fixed = site::publishSite(l, input(), bar, Ahora.addDays(3));
    EXPECT_TRUE(fixed.sent.contains("equipo-" + team + ".ics"));
    EXPECT_TRUE(fixed.sent.contains("calendario.html"));
    EXPECT_FALSE(fixed.sent.contains("posiciones.html"));
    EXPECT_TRUE(fileBytes(disk + "calendario.html").contains("Estadio Nuevo"));
    const QJsonObject site = checked(disk);
    EXPECT_EQ(
        eventOf(events(site, "calendario.ics"), QStringLiteral("juego-%1-").arg(moved))["sequence"].toInt(),
        1);
    EXPECT_EQ(eventOf(events(site, "calendario.ics"), QStringLiteral("juego-%1-").arg(moved))["location"]
                  .toString(),
              "Estadio Nuevo");
}

TEST_F(SiteTest, TheBrowserShowsTheStandingsAndTheCalendarRows) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    // Without a chromium binary on the PATH, the test is skipped rather than failed.
    if (chromium.isEmpty())
        GTEST_SKIP()
            << "chromium is not installed (Debian package chromium): the pages were not opened in a browser";
    const login::LeagueContext l =
        league(QStringLiteral("B%1").arg(QCoreApplication::applicationPid() % 100000));
    const auto cleanup = qScopeGuard([&] {
        QDir(testsupport::services().ftpHome + "/httpdocs/ligas/" + l.codigoLiga).removeRecursively();
    });
    reports::NoProgress bar;
    site::publishSite(l, input(), bar, Ahora);
    const QString base =
        testsupport::services().httpUrl +
        site::remoteSiteFolder(l.codigoLiga, categoria, serie).mid(QStringLiteral("/httpdocs").size());

    // Each page is opened with a fresh throwaway profile. --dump-dom prints the DOM as the browser
    // built it, within 120 s.
    const auto dom = [&](const QString& page) {
        QTemporaryDir profile;
        QProcess p;
        p.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                           "--disable-background-networking", "--disable-component-update", "--disable-sync",
                           "--user-data-dir=" + profile.path(), "--dump-dom", base + page});
        EXPECT_TRUE(p.waitForFinished(120000)) << "chromium did not finish";
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // For each tbody, matched lazily so each table counts separately, the number of "<tr"
    // openings.
    const auto bodyRows = [](const QString& html) {
        QVector<int> rows;
        static const QRegularExpression body(QStringLiteral("<tbody>(.*?)</tbody>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        for (auto it = body.globalMatch(html); it.hasNext();)
            rows << int(it.next().captured(1).count(QStringLiteral("<tr")));
        return rows;
    };

    // Every team of the category with a counted game, over the divisions' tables.
    const int teams =
        scalar(QStringLiteral("SELECT COUNT(*) FROM Equipos WHERE Cod_Categoria = %1 AND Codigo IN "
                              "(SELECT CodigoGanador FROM Resultados WHERE CodigoTorneo = '%2' AND "
                              "ValeStanding = 'S' UNION SELECT CodigoPerdedor FROM Resultados WHERE "
                              "CodigoTorneo = '%2' AND ValeStanding = 'S')")
                   .arg(categoria)
                   .arg(serie))
            .toInt();
    ASSERT_GT(teams, 0);
    const QVector<int> standings = bodyRows(dom("posiciones.html"));
    ASSERT_FALSE(standings.isEmpty()) << "no standings table in the page the browser built";
    int listed = 0;
    for (int n : standings)
        listed += n;
    EXPECT_EQ(listed, teams);
    // The calendar page has one table body with one row per game.
    EXPECT_EQ(bodyRows(dom("calendario.html")), QVector<int>{calendarGames()});
}

TEST_F(SiteTest, CliWritesTheSiteToAFolderOrPublishesIt) {
    CentralFixture central;
    const QString code = QStringLiteral("C%1").arg(QCoreApplication::applicationPid() % 10);
    // Copies the server fields of league T1 into a new league that points at the generated
    // database and the image path, and grants user 7 access to it.
    central.central->exec(
        QStringLiteral("INSERT INTO LIGAS_Kelmaro (Codigo, Nombre, IP_SERVER, UserName, PasswordServer, "
                       "BaseDeDatos, imagenesWEB, Innings_EFE) SELECT '%1', 'Liga del Sitio', "
                       "IP_SERVER, UserName, PasswordServer, '%2', '/imagenes/liga/', 9 FROM "
                       "LIGAS_Kelmaro WHERE Codigo = 'T1';"
                       "INSERT INTO UserLeagueAccess (CodigoLiga, UserId) VALUES ('%1', 7);")
            .arg(code, database));
    QTemporaryDir dir;
    const QString ini = writeCliSettings(dir.path(), central.settings());
    ASSERT_FALSE(ini.isEmpty());
    const config::Settings ftp = publishingSettings();
    // The CLI encrypts the FTP password with a key file, reading it from stdin; the encrypted
    // value goes into the [publishing] section of the ini.
    const QString password =
        runCli({"config", "encrypt", "--key-file", dir.filePath("k.key")}, ftp.ftpPassword + "\n")
            .out.trimmed();
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QString("[publishing]\nftp_server=%1\nftp_user=%2\nftp_password=%3\nconnect_timeout_ms=5000\n"
                       "stall_timeout_ms=5000\n")
                   .arg(ftp.ftpServer, ftp.ftpUser, password)
                   .toUtf8());
    file.close();
    // The login password is read from the environment variable that --password-env names.
    qputenv("KELMARO_SITE_PW", "Secreta1");
    const QStringList base{"--config", ini,  "--user",  "7",    "--password-env", "KELMARO_SITE_PW",
                           "--league", code, "publish", "site", "--category",     QString::number(categoria)};
    const QString remote = testsupport::services().ftpHome + site::remoteSiteFolder(code, categoria, serie);
    const auto cleanup = qScopeGuard(
        [&] { QDir(testsupport::services().ftpHome + "/httpdocs/ligas/" + code).removeRecursively(); });

    // No --series, or "2026" with no series number, is a usage error with exit code 2.
    EXPECT_EQ(runCli(base).rc, 2); // no series
    EXPECT_EQ(runCli(QStringList(base) << "--series"
                                       << "2026")
                  .rc,
              2);

    QTemporaryDir out;
    // --out writes the site locally. The listing ends with the index and the manifest, and nothing
    // is uploaded.
    CliResult r = runCli(QStringList(base) << "--series" << serie << "--out" << out.path());
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("index.html\nmanifiesto.json\n"));
    EXPECT_TRUE(fileBytes(out.filePath("index.html")).contains("Liga del Sitio"));
    EXPECT_FALSE(QFileInfo::exists(remote)) << "--out uploads nothing";

    // The published site holds the same files as --out wrote, and its pages are byte for byte the
    // same.
    r = runCli(QStringList(base) << "--series" << serie);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // The same files as --out wrote; the pages the same bytes (the feeds differ only in their stamps).
    const std::map<QString, QByteArray> local = snapshot(out.path()), published = snapshot(remote);
    ASSERT_EQ(published.size(), local.size());
    for (const auto& [path, bytes] : local)
        if (path.endsWith(".html")) {
            EXPECT_EQ(published.at(path), bytes) << path.toStdString();
        }
    // A second publish with nothing changed succeeds and prints no file names.
    r = runCli(QStringList(base) << "--series" << serie);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "");
}
