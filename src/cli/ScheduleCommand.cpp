// kelmaro-cli calendar --category N --series S [--format text|csv]: the calendar sheet's grid.
// kelmaro-cli series next | series new --category N --type CODE [--description TEXT] [--dedicated TEXT]
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/GridText.h"
#include "league/Lookup.h"
#include "schedule/CalendarData.h"
#include "schedule/NewSeries.h"

#include <QRegularExpression>

namespace cli {

namespace {

// Requires no words after the command, a positive --category, a --series of the form 2022-01, and
// a format of text or csv. Any failure prints the same usage line.
int calendarCommand(Context& c) {
    const QString format = c.args.option(QStringLiteral("format"), QStringLiteral("text"));
    bool categoryOk = false;
    const int category = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    // Compiled once and shared by every call.
    static const QRegularExpression serie(QStringLiteral("^\\d{4}-\\d{2}$"));
    if (c.args.words.size() != 1 || !categoryOk || category <= 0 ||
        !serie.match(c.args.option(QStringLiteral("series"))).hasMatch() ||
        (format != QLatin1String("text") && format != QLatin1String("csv"))) {
        c.err << "uso: calendar --category N --series AAAA-NN [--format text|csv]" << Qt::endl;
        return Usage;
    }
    // The empty argument is the year. The league's lookup resolves the category and series, and
    // the calendar loads the serie and categoria it returns.
    const league::Seleccion s =
        league::Lookup(c.league()).seleccion(category, {}, c.args.option(QStringLiteral("series")));
    schedule::CalendarData data;
    data.recargar(c.league(), s.serie, s.categoria);
    // textoCeldaCalendario formats every cell, in CSV as well as in text.
    writeGrid(c.out, data.QryCalendario, schedule::columnasCalendario(), format == QLatin1String("csv"),
              schedule::textoCeldaCalendario);
    return Ok;
}

int seriesUsage(Context& c) {
    c.err << "uso: series next" << Qt::endl
          << "     series new --category N --type CODIGO [--description TEXTO] [--dedicated TEXTO]"
          << Qt::endl;
    return Usage;
}

// Exactly one subcommand word is accepted. next prints the proposed series and new creates one;
// both print the code and description separated by a tab.
int seriesCommand(Context& c) {
    const QString what = c.args.words.value(1);
    if (c.args.words.size() != 2)
        return seriesUsage(c);
    if (what == QLatin1String("next")) {
        const schedule::Propuesta p = schedule::proximaSerie(c.league());
        c.out << p.codigo << '\t' << p.descripcion << Qt::endl;
        return Ok;
    }
    if (what != QLatin1String("new"))
        return seriesUsage(c);
    bool categoryOk = false;
    schedule::NuevaSerie serie;
    serie.categoria = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    serie.tipo = c.args.option(QStringLiteral("type"));
    serie.descripcion = c.args.option(QStringLiteral("description"));
    serie.dedicada = c.args.option(QStringLiteral("dedicated"));
    // A category that is not a positive integer, or an empty type, is a usage error. The
    // description and dedication may stay empty.
    if (!categoryOk || serie.categoria <= 0 || serie.tipo.isEmpty())
        return seriesUsage(c);
    const schedule::Propuesta creada = schedule::crearSiguienteSerie(c.league(), serie);
    c.out << creada.codigo << '\t' << creada.descripcion << Qt::endl;
    return Ok;
}

} // namespace

void registerScheduleCommands() {
    registerCommand(QStringLiteral("calendar"), {true, calendarCommand});
    registerCommand(QStringLiteral("series"), {true, seriesCommand});
}

} // namespace cli
