// kelmaro-cli report --list, in a process of its own so that only the program's reports are registered.
#include "league/Seleccion.h"
#include "reports/ReportTable.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

TEST(ReportList, OneLinePerReportWithItsNeedsAsOptionsWithoutLogin) {
    // --list needs no login.
    const CliResult r = runCli({"report", "--list"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    // One line per report in name order: the name, a tab, then the options for its needs, with |
    // between alternatives and nothing after the tab when none are needed.
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{"boxscore\t--series --game", "calendar\t--category --series",
                           "leaders\t--category --series|--year", "mvp-day\t--category --date",
                           "mvp-months\t--year", "proofing\t--series", "roster\t",
                           "scoresheet\t--series --game", "standing-expanded\t--category --series --division",
                           "standing-normal\t--category --series --division",
                           "standing-points\t--category --series --division", "structure\t",
                           "team-defense\t--category --series|--year",
                           "team-offense\t--category --series|--year"}));

    const CliResult help = runCli({"--help"});
    // The help text points to --list.
    EXPECT_TRUE(help.out.contains("kelmaro-cli report --list")) << help.out.toStdString();
}

// The window's check and the command line's read one table: each need's message, in the table's order,
// and the period's message by the view.
TEST(ReportList, EachNeedHasItsOptionAndMessage) {
    using reports::Need;
    // The needs, the selection already made, the options they map to, and the message for the
    // first missing one.
    struct Case {
        reports::Needs needs;
        league::Seleccion selection;
        QString options;
        QString message;
    };
    league::Seleccion conCategoria;
    conCategoria.categoria = 1;
    league::Seleccion porAno = conCategoria;
    porAno.vista = league::Vista::Ano;
    league::Seleccion conSerie = conCategoria;
    conSerie.serie = "2022-01";
    // Options keep a fixed order whatever order the flags are combined in, so Series|Category
    // still prints --category --series. The message is for the first need in that order the
    // selection lacks. Period asks for a series, or for a year when the view is by year, and an
    // empty message means nothing is missing.
    const Case cases[] = {
        {Need::Category | Need::Series, {}, "--category --series", "Seleccione una Categoria, por Favor."},
        {Need::Series | Need::Category, conCategoria, "--category --series",
         "Seleccione una Serie, por Favor."},
        {Need::Period, conCategoria, "--series|--year", "Seleccione una Serie, por Favor."},
        {Need::Period, porAno, "--series|--year", "Seleccione un Año, por Favor."},
        {Need::Year, conSerie, "--year", "Seleccione un Año, por Favor."},
        {Need::Division | Need::Game, conSerie, "--division --game", "Seleccione una Division, por Favor."},
        {Need::Game, conSerie, "--game", "Seleccione un Juego, por Favor."},
        {Need::Date, conSerie, "--date", "Seleccione una Fecha, por Favor."},
        {Need::Category | Need::Series, conSerie, "--category --series", ""},
        {{}, {}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::cliOptions(c.needs), c.options);
        EXPECT_EQ(reports::missingSelection(c.needs, c.selection), c.message) << c.options.toStdString();
    }
}
