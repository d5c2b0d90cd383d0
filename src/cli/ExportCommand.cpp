// kelmaro-cli export-stats --category N (--series S | --year Y) --format pdf|xls|xlsx --out-dir DIR
// kelmaro-cli backup --dir DIR [--format xls|xlsx]
#include "backup/Backup.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "stats/StatsExport.h"

#include <QDir>

namespace cli {

namespace {

// Both grids of the statistics page for the selection, under the names its dialogs offer.
int exportStatsCommand(Context& c) {
    const QString outDir = c.args.option(QStringLiteral("out-dir"));
    const QHash<QString, stats::Formato> formats{{QStringLiteral("pdf"), stats::Formato::Pdf},
                                                 {QStringLiteral("xls"), stats::Formato::Xls},
                                                 {QStringLiteral("xlsx"), stats::Formato::Xlsx}};
    const QString format = c.args.option(QStringLiteral("format"));
    const std::optional<league::Seleccion> s =
        formats.contains(format) && !outDir.isEmpty() && c.args.words.size() == 1 ? statsSelection(c)
                                                                                  : std::nullopt;
    if (!s) {
        c.err << "uso: export-stats --category N (--series S | --year A) --format pdf|xls|xlsx --out-dir "
                 "CARPETA"
              << Qt::endl;
        return Usage;
    }
    for (const QString& path :
         stats::escribirEnCarpeta(stats::exportacionDe(c.league(), *s), formats.value(format), outDir))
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
    const reports::BackupRequest request{c.league().nombreLiga, dir,
                                         format == QLatin1String("xlsx") ? exporting::SpreadsheetFormat::Xlsx
                                                                         : exporting::SpreadsheetFormat::Xls};
    const reports::BackupSummary summary =
        reports::backupLeague(c.league().league(), request, [&](const reports::BackupProgress& p) {
            if (p.finished)
                c.out << p.name << '\t' << p.rows << Qt::endl;
        });
    // A closing line, without a tab, only when some values went to files of their own.
    if (const qint64 n = summary.valuesInFiles())
        c.out << "Valores en archivos aparte: " << n << Qt::endl;
    return Ok;
}

} // namespace

void registerExportCommands() {
    registerCommand(QStringLiteral("export-stats"), {true, exportStatsCommand});
    registerCommand(QStringLiteral("backup"), {true, backupCommand});
}

} // namespace cli
