// kelmaro-cli stats batting|pitching --category N (--series S | --year Y) [--format text|csv]
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/GridText.h"
#include "league/Lookup.h"
#include "stats/StatsData.h"

namespace cli {

namespace {

// The subcommand and format are checked first, so statsSelection runs only for well-formed input.
// Every failure, including a bad selection, prints the same usage line.
int statsCommand(Context& c) {
    const QString what = c.args.words.value(1);
    const QString format = c.args.option(QStringLiteral("format"), QStringLiteral("text"));
    const std::optional<league::Seleccion> s =
        (what != QLatin1String("batting") && what != QLatin1String("pitching")) ||
                (format != QLatin1String("text") && format != QLatin1String("csv"))
            ? std::nullopt
            : statsSelection(c);
    if (!s) {
        c.err << "uso: stats batting|pitching --category N (--series S | --year Y) [--format text|csv]"
              << Qt::endl;
        return Usage;
    }
    stats::StatsData data;
    data.calcular(c.league(), *s);
    const bool batting = what == QLatin1String("batting");
    // The pitching columns depend on the league's innings setting. With no CellText, text uses the
    // columns' formatting and CSV uses the stored text.
    writeGrid(c.out, batting ? data.bateo(s->vista) : data.picheo(s->vista),
              batting ? stats::columnasBateo() : stats::columnasPicheo(c.league().settings.innings),
              format == QLatin1String("csv"));
    return Ok;
}

} // namespace

// Returns nothing unless --category parses as an integer and exactly one of --series and --year is
// given.
std::optional<league::Seleccion> statsSelection(const Context& c) {
    bool categoryOk = false;
    const int category = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    // Comparing the two has() results catches "both given" and "neither given" in the same test.
    if (!categoryOk || c.args.has(QStringLiteral("series")) == c.args.has(QStringLiteral("year")))
        return std::nullopt;
    // The arguments go in the order category, year, series.
    return league::Lookup(c.league())
        .seleccion(category, c.args.option(QStringLiteral("year")), c.args.option(QStringLiteral("series")));
}

void registerStatsCommand() {
    registerCommand(QStringLiteral("stats"), {true, statsCommand});
}

} // namespace cli
