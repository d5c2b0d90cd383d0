#include "cli/ReportCommand.h"

#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/TextDump.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace cli {

namespace {

struct RegisteredReport {
    ReportMaker make;
    QStringList required;
};

QMap<QString, RegisteredReport>& reports() {
    static QMap<QString, RegisteredReport> registered;
    return registered;
}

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
          << "reportes: " << reports().keys().join(QStringLiteral(", ")) << Qt::endl;
    return Usage;
}

// Reads the selection options; returns the first problem found, empty when all are well formed.
QString parseSelection(const Arguments& args, ReportSelection& s) {
    const std::pair<const char*, std::optional<int> ReportSelection::*> numbers[] = {
        {"category", &ReportSelection::category},
        {"division", &ReportSelection::division},
        {"game", &ReportSelection::game},
        {"top", &ReportSelection::top}};
    for (const auto& [name, member] : numbers) {
        if (!args.has(name))
            continue;
        bool ok = false;
        const int value = args.option(name).toInt(&ok);
        if (!ok || value < 0)
            return QStringLiteral("--%1 debe ser un numero").arg(name);
        s.*member = value;
    }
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
        s.date = QDate::fromString(args.option("date"), Qt::ISODate);
        if (!s.date.isValid())
            return QStringLiteral("--date se escribe como AAAA-MM-DD");
    }
    if (args.has("order") && !QStringList{"numbers", "surnames"}.contains(args.option("order")))
        return QStringLiteral("--order es numbers o surnames");
    s.series = args.option("series");
    s.year = args.option("year");
    s.team = args.option("team");
    s.order = args.option("order");
    return {};
}

// Writes the pages; false after saying why on the error stream.
bool writePages(Context& c, const report::Document& pages, const QString& path, bool asText) {
    QString error;
    if (!asText) {
        if (report::writePdf(pages, path, &error))
            return true;
    } else {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(report::documentText(pages).toUtf8()) >= 0 &&
            file.flush())
            return true;
        error = file.errorString();
    }
    c.err << "No se pudo escribir " << path << ": " << error << Qt::endl;
    return false;
}

int reportCommand(Context& c) {
    if (c.args.words.size() != 2)
        return usage(c, QStringLiteral("falta el nombre del reporte"));
    const QString name = c.args.words[1];
    const auto found = reports().constFind(name);
    if (found == reports().constEnd())
        return usage(c, QStringLiteral("reporte desconocido: ") + name);
    for (const QString& option : c.args.options.keys())
        if (!SelectionOptions.contains(option) && !ToolOptions.contains(option))
            return usage(c, QStringLiteral("opcion desconocida: --") + option);
    for (const QString& option : found->required)
        if (!c.args.has(option))
            return usage(c, QStringLiteral("%1 necesita --%2").arg(name, option));
    const QString format = c.args.option("format", QStringLiteral("pdf"));
    if (format != QLatin1String("pdf") && format != QLatin1String("text"))
        return usage(c, QStringLiteral("--format es pdf o text"));
    if (c.args.option("out").isEmpty())
        return usage(c, QStringLiteral("falta --out FILE"));
    ReportSelection selection;
    if (const QString problem = parseSelection(c.args, selection); !problem.isEmpty())
        return usage(c, problem);

    const report::Document pages = found->make(*c.session, selection);
    return writePages(c, pages, c.args.option("out"), format == QLatin1String("text")) ? Ok : Failed;
}

} // namespace

void registerReport(const QString& name, ReportMaker make, const QStringList& required) {
    reports().insert(name, {std::move(make), required});
}

login::Encabezado leagueOf(Session& session) {
    return login::encabezado(session.leagues(), session.dm());
}

void registerReportCommand() {
    registerCommand(QStringLiteral("report"), {true, reportCommand});
}

} // namespace cli
