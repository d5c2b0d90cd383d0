// kelmaro-cli's text of the game, standings, calendar and proofing reports on the demo league, against the
// texts kept in golden/: a change in what the reports print shows here. The print date and time are masked.
#include "catalog/Catalog.h"
#include "demo/DemoSetup.h"
#include "login/DataModulo.h"
#include "login/Session.h"
#include "reports/ReportTable.h"
#include "support/CentralFixture.h"
#include "support/CliRun.h"
#include "support/DocumentReading.h"
#include "support/ScopedUi.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no se pudo leer)");
}

QString masked(QString text) {
    static const QRegularExpression printedAt(QStringLiteral("\\d{2}/\\d{2}/\\d{4}\\t\\d{2}:\\d{2}:\\d{2}"));
    return text.replace(printedAt, QStringLiteral("dd/MM/yyyy\thh:mm:ss"));
}

} // namespace

TEST(Golden, DemoLeagueReportsPrintAsKept) {
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.server = testsupport::serverSettings();
    options.centralDatabase = QStringLiteral("t_golden_central");
    options.leagueDatabasePrefix = QStringLiteral("t_golden_");
    options.webRoot = dir.filePath("web");
    options.schemaDir = testsupport::sourcePath("db");
    options.workDir = dir.filePath("work");
    options.today = QDate(2026, 12, 1);
    struct Drop {
        ~Drop() {
            testsupport::runSqlScript(
                {}, "DROP DATABASE IF EXISTS t_golden_central;"
                    "DROP DATABASE IF EXISTS t_golden_01; DROP DATABASE IF EXISTS t_golden_02;");
        }
    } drop;
    demo::DemoSetup(options).run();

    config::Settings settings;
    const testsupport::ServicesEnv& env = testsupport::services();
    settings.centralServer = QStringLiteral("%1:%2").arg(env.dbHost).arg(env.dbPort);
    settings.centralDatabase = options.centralDatabase;
    settings.centralUser = env.dbUser;
    settings.centralPassword = env.dbPassword;
    settings.aesKey = options.aesKey;
    settings.webBaseUrl = "http://" + closedServer(); // no pictures: the texts are what is compared
    const CliUser cli(settings, "7", "KELMARO_GOLDEN_PW", options.adminPassword.toUtf8(), "01");
    QFile file(cli.settingsFile);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[report]\ncontact_line=\"Tel. 809-555-0100 / www.kelmaro.example / demo@kelmaro.example\"\n");
    file.close();

    const std::pair<const char*, QStringList> reports[] = {
        {"standing-points", {"--category", "1", "--series", "2026-01", "--division", "1"}},
        {"boxscore", {"--series", "2026-01", "--game", "350"}},
        {"scoresheet", {"--series", "2026-01", "--game", "350"}},
        {"standing-normal", {"--category", "1", "--series", "2026-01", "--division", "1"}},
        {"standing-expanded", {"--category", "1", "--series", "2026-01", "--division", "1"}},
        {"mvp-day", {"--category", "1", "--date", "2026-03-01"}},
        {"mvp-months", {"--year", "2026"}},
        {"calendar", {"--category", "1", "--series", "2026-01"}},
        {"proofing", {"--series", "2026-01"}},
    };
    for (const auto& [name, selection] : reports) {
        const QString out = dir.filePath(QString::fromLatin1(name) + ".txt");
        const CliResult r =
            cli.run(QStringList{"report", name} + selection + QStringList{"--out", out, "--format", "text"});
        ASSERT_EQ(r.rc, 0) << name << ": " << r.err.toStdString();
        EXPECT_EQ(masked(readText(out)),
                  readText(testsupport::sourcePath(QStringLiteral("tests/cli/golden/%1.txt").arg(name))))
            << name;
    }

    // Every report of the program on the same league, laid out here: no printed text runs past its box
    // (names wrap or shrink, numbers are rounded to their boxes).
    ScopedUi scripted;
    catalog::registerReports();
    TDMtablas dm(settings);
    login::Session session(dm);
    ASSERT_EQ(session.entrar("7", options.adminPassword).entrada, login::Entrada::Aceptado);
    const login::LeagueRef league = session.listarYConectar("01");
    ASSERT_TRUE(league);
    league::Seleccion s;
    s.categoria = 1;
    s.serie = "2026-01";
    s.year = "2026";
    s.division = 1;
    s.numJuego = 350;
    s.fecha = QDate(2026, 3, 1);
    s.top = 10;
    // The program's reports; the ones other tests of this program register for themselves are "prueba-...".
    for (const QString& name : reports::reportNames()) {
        if (name.startsWith(QLatin1String("prueba-")))
            continue;
        const report::Document doc = reports::runReport(name, *league, s);
        EXPECT_FALSE(doc.pages.empty()) << name.toStdString();
        EXPECT_EQ(textsPastTheirBoxes(doc), QStringList{}) << name.toStdString();
    }
}
