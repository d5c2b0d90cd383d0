// kelmaro-cli report NAME [selection] --out FILE [--format pdf|text]: any report of the table of reports,
// run by the same code as the main window's buttons.
#include "catalog/Catalog.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/TextDump.h"
#include "reports/ReportTable.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace cli {

namespace {

// Options that fill the selection. reportCommand refuses any option that is in neither this list
// nor the next.
const QStringList SelectionOptions{"category", "series", "year",  "division", "game",
                                   "date",     "team",   "order", "top"};
// Options of the tool itself, read before the command runs.
const QStringList ToolOptions{"config", "user", "password-env", "league", "out", "format"};

int usage(Context& c, const QString& problem) {
    c.err << "kelmaro-cli report: " << problem << Qt::endl
          << "uso: report NAME [--category N] [--series S | --year Y] [--division N] [--game N]"
             " [--date YYYY-MM-DD] [--team CODE] [--order numbers|surnames] [--top N]"
             " --out FILE [--format pdf|text]"
          << Qt::endl
          << "reportes: " << reports::reportNames().join(QStringLiteral(", ")) << Qt::endl;
    return Usage;
}

// Reads the selection options; returns the first problem found, empty when all are well formed.
QString parseSelection(const Arguments& args, league::Seleccion& s) {
    // Each numeric option is written into its member through the member pointer, but only when
    // given. It must parse as an integer above zero.
    const std::pair<const char*, int league::Seleccion::*> numbers[] = {
        {"category", &league::Seleccion::categoria},
        {"division", &league::Seleccion::division},
        {"game", &league::Seleccion::numJuego},
        {"top", &league::Seleccion::top}};
    for (const auto& [name, member] : numbers) {
        if (!args.has(name))
            continue;
        bool ok = false;
        const int value = args.option(name).toInt(&ok);
        if (!ok || value <= 0)
            return QStringLiteral("--%1 debe ser un numero mayor que 0").arg(name);
        s.*member = value;
    }
    // --top is bounded on both sides: the loop refuses 0 or less, and this check refuses 11 and
    // more.
    if (s.top > 10)
        return QStringLiteral("--top va de 1 a 10");
    const auto matches = [&](const char* name, const char* pattern) {
        return QRegularExpression(QStringLiteral("^%1$").arg(pattern)).match(args.option(name)).hasMatch();
    };
    if (args.has("series") && args.has("year"))
        return QStringLiteral("--series y --year se excluyen");
    if (args.has("series") && !matches("series", "\\d{4}-\\d{2}"))
        return QStringLiteral("--series se escribe como 2022-01");
    if (args.has("year") && !matches("year", "\\d{4}"))
        return QStringLiteral("--year se escribe con cuatro cifras");
    if (args.has("date")) {
        s.fecha = QDate::fromString(args.option("date"), Qt::ISODate);
        if (!s.fecha.isValid())
            return QStringLiteral("--date se escribe como AAAA-MM-DD");
    }
    if (args.has("order") && !QStringList{"numbers", "surnames"}.contains(args.option("order")))
        return QStringLiteral("--order es numbers o surnames");
    // Without --year, the year is the series' first four characters, so 2022-01 gives 2022. With
    // --year, the view becomes the yearly one.
    s.serie = args.option("series");
    s.year = args.has("year") ? args.option("year") : s.serie.left(4);
    s.vista = args.has("year") ? league::Vista::Ano : league::Vista::Serie;
    s.equipo = args.option("team");
    s.orden = args.option("order");
    return {};
}

// Checks run in this order: report name, unknown options, the report's needs, format, --out, then
// the selection values. The report runs only when all of them pass.
int reportCommand(Context& c) {
    if (c.args.words.size() != 2)
        return usage(c, QStringLiteral("falta el nombre del reporte"));
    const QString name = c.args.words[1];
    const reports::ReportEntry* found = reports::findReport(name);
    if (!found)
        return usage(c, QStringLiteral("reporte desconocido: ") + name);
    for (const QString& option : c.args.options.keys())
        if (!SelectionOptions.contains(option) && !ToolOptions.contains(option))
            return usage(c, QStringLiteral("opcion desconocida: --") + option);
    // A need is met when any one of its options is given. The message therefore lists the
    // alternatives joined by "o", as in --a o --b.
    for (const reports::NeedInfo& need : reports::needTable()) {
        if (!found->needs.testFlag(need.need))
            continue;
        const auto given = [&c](const QString& option) { return c.args.has(option); };
        if (std::none_of(need.cliOptions.begin(), need.cliOptions.end(), given))
            return usage(c, QStringLiteral("%1 necesita --%2").arg(name, need.cliOptions.join(" o --")));
    }
    const QString format = c.args.option("format", QStringLiteral("pdf"));
    if (format != QLatin1String("pdf") && format != QLatin1String("text"))
        return usage(c, QStringLiteral("--format es pdf o text"));
    // --out is required for both formats, and an empty value counts as not given.
    if (c.args.option("out").isEmpty())
        return usage(c, QStringLiteral("falta --out FILE"));
    league::Seleccion selection;
    if (const QString problem = parseSelection(c.args, selection); !problem.isEmpty())
        return usage(c, problem);

    // Runs only after every check above, so the report code always gets a well-formed selection.
    const report::Document pages = reports::runReport(name, c.league(), selection);
    return writePages(c, pages, c.args.option("out"), format == QLatin1String("text")) ? Ok : Failed;
}

} // namespace

// PDF goes through writePdf, which fills error; text is the document's text encoded as UTF-8. On
// any failure, the path and the error go to the error stream and false is returned.
bool writePages(Context& c, const report::Document& pages, const QString& path, bool asText) {
    QString error;
    if (!asText) {
        if (report::writePdf(pages, path, &error))
            return true;
    } else {
        QFile file(path);
        // Open, write and flush must each succeed. A failure at any step falls through to
        // errorString.
        if (file.open(QIODevice::WriteOnly) && file.write(report::documentText(pages).toUtf8()) >= 0 &&
            file.flush())
            return true;
        error = file.errorString();
    }
    c.err << "No se pudo escribir " << path << ": " << error << Qt::endl;
    return false;
}

// Registers the catalog's reports first so the table is filled. It then prints one line per
// report: its name, a tab, and the options its needs ask for.
int listReports(QTextStream& out) {
    catalog::registerReports();
    for (const QString& name : reports::reportNames())
        out << name << '\t' << reports::cliOptions(reports::findReport(name)->needs) << Qt::endl;
    return Ok;
}

void registerReportCommand() {
    registerCommand(QStringLiteral("report"), {true, reportCommand});
}

} // namespace cli
