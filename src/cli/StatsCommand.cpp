// kelmaro-cli stats batting|pitching --category N (--series S | --year Y) [--format text|csv]
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/GridText.h"
#include "stats/StatsData.h"

namespace cli {

namespace {

int statsCommand(Context& c) {
    const QString what = c.args.words.value(1);
    const QString format = c.args.option(QStringLiteral("format"), QStringLiteral("text"));
    const bool hasSeries = c.args.has(QStringLiteral("series"));
    const bool hasYear = c.args.has(QStringLiteral("year"));
    bool categoryOk = false;
    const int category = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    if ((what != QLatin1String("batting") && what != QLatin1String("pitching")) || !categoryOk ||
        hasSeries == hasYear || (format != QLatin1String("text") && format != QLatin1String("csv"))) {
        c.err << "uso: stats batting|pitching --category N (--series S | --year Y) [--format text|csv]"
              << Qt::endl;
        return Usage;
    }
    const league::Seleccion s = stats::seleccionDe(c.league, category, c.args.option(QStringLiteral("year")),
                                                   c.args.option(QStringLiteral("series")));
    stats::StatsData data;
    data.calcular(c.league, s);
    const bool batting = what == QLatin1String("batting");
    writeGrid(c.out, batting ? data.bateo(s.vista) : data.picheo(s.vista),
              batting ? stats::columnasBateo() : stats::columnasPicheo(), format == QLatin1String("csv"));
    return Ok;
}

} // namespace

void registerStatsCommand() {
    registerCommand(QStringLiteral("stats"), {true, statsCommand});
}

} // namespace cli
