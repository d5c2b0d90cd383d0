// kelmaro-cli export-stats --category N (--series S | --year Y) --format pdf|xls|xlsx --out-dir DIR
// kelmaro-cli backup --dir DIR [--format xls|xlsx]
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "platform/db/QueryModel.h"
#include "reports/Backup.h"
#include "stats/StatsData.h"
#include "stats/StatsExport.h"

#include <QDir>
#include <numeric>

namespace cli {

namespace {

stats::TablaGrid tabla(db::Query& query, const QVector<db::GridColumn>& columns) {
    const db::QueryModel model(query, columns);
    QList<int> all(columns.size());
    std::iota(all.begin(), all.end(), 0);
    return stats::tablaDe(model, all);
}

// Both grids of the statistics page for the selection, under the names its dialogs offer.
int exportStatsCommand(Context& c) {
    const QString format = c.args.option(QStringLiteral("format"));
    const QString outDir = c.args.option(QStringLiteral("out-dir"));
    const bool hasSeries = c.args.has(QStringLiteral("series"));
    bool categoryOk = false;
    const int category = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    const QHash<QString, stats::Formato> formats{{QStringLiteral("pdf"), stats::Formato::Pdf},
                                                 {QStringLiteral("xls"), stats::Formato::Xls},
                                                 {QStringLiteral("xlsx"), stats::Formato::Xlsx}};
    if (!categoryOk || hasSeries == c.args.has(QStringLiteral("year")) || !formats.contains(format) ||
        outDir.isEmpty() || c.args.words.size() != 1) {
        c.err << "uso: export-stats --category N (--series S | --year A) --format pdf|xls|xlsx --out-dir "
                 "CARPETA"
              << Qt::endl;
        return Usage;
    }
    const league::Seleccion s = stats::seleccionDe(c.league, category, c.args.option(QStringLiteral("year")),
                                                   c.args.option(QStringLiteral("series")));
    stats::StatsData data;
    data.calcular(c.league, s);
    stats::Exportacion e;
    e.vista = s.vista;
    e.year = s.year;
    e.nombreLiga = c.league.nombreLiga;
    e.contactLine = c.league.settings.contactLine;
    e.maker = c.league.settings.maker;
    e.bateo = tabla(data.bateo(s.vista), stats::columnasBateo());
    e.picheo = tabla(data.picheo(s.vista), stats::columnasPicheo());
    for (const QString& path : stats::escribirEnCarpeta(e, formats.value(format), outDir))
        c.out << QDir::toNativeSeparators(path) << Qt::endl;
    return Ok;
}

// Every table of the league into DIR/<league name>/, one line per table as its file is complete.
int backupCommand(Context& c) {
    const QString dir = c.args.option(QStringLiteral("dir"));
    const QString format = c.args.option(QStringLiteral("format"), QStringLiteral("xls"));
    if (dir.isEmpty() || (format != QLatin1String("xls") && format != QLatin1String("xlsx")) ||
        c.args.words.size() != 1) {
        c.err << "uso: backup --dir CARPETA [--format xls|xlsx]" << Qt::endl;
        return Usage;
    }
    const reports::BackupRequest request{c.league.nombreLiga, dir,
                                         format == QLatin1String("xlsx") ? exporting::SpreadsheetFormat::Xlsx
                                                                         : exporting::SpreadsheetFormat::Xls};
    reports::backupLeague(c.league.league(), request, [&](const reports::BackupProgress& p) {
        if (p.finished)
            c.out << p.name << '\t' << p.rows << Qt::endl;
    });
    return Ok;
}

} // namespace

void registerExportCommands() {
    registerCommand(QStringLiteral("export-stats"), {true, exportStatsCommand});
    registerCommand(QStringLiteral("backup"), {true, backupCommand});
}

} // namespace cli
