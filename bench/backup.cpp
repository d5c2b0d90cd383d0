// Times the backup of a league database on the private server: rows per second, peak memory (after
// each table, so a climb with the table sizes shows), file sizes, the longest pause between progress
// reports; then the same tables dumped as text by `mariadb --batch --quick`, one file per table, in the
// same run, for the rows per second and the bytes of a plain dump.
//   bench_backup --league-db NAME [--format xls|xlsx] [--dir DIR]
// Server and account come from run/services.env (or the file named by KELMARO_SERVICES_ENV). Without
// --dir the files go to a scratch folder that is removed afterwards.
#include "backup/Backup.h"
#include "ServicesEnv.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Peak resident memory so far, in MiB (VmHWM of /proc/self/status; 0 where there is none).
double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString database, dir;
    auto format = exporting::SpreadsheetFormat::Xls;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--league-db") && i + 1 < args.size())
            database = args[++i];
        else if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            dir = args[++i];
        else if (args[i] == QLatin1String("--format") && i + 1 < args.size() &&
                 (args[i + 1] == QLatin1String("xls") || args[i + 1] == QLatin1String("xlsx")))
            format = args[++i] == QLatin1String("xlsx") ? exporting::SpreadsheetFormat::Xlsx
                                                        : exporting::SpreadsheetFormat::Xls;
        else {
            database.clear();
            break;
        }
    }
    if (database.isEmpty()) {
        std::fprintf(stderr, "usage: %s --league-db NAME [--format xls|xlsx] [--dir DIR]\n", argv[0]);
        return 2;
    }

    try {
        const QHash<QString, QString> env = bench::readServicesEnv();
        db::Connection connection(QStringLiteral("LIGA"));
        bench::connect(connection, env, database);
        QTemporaryDir scratch;
        const QString root = dir.isEmpty() ? scratch.path() : dir;
        std::printf("backup of %s to %s, %s; peak memory before: %.1f MiB\n", qPrintable(database),
                    qPrintable(root), qPrintable(exporting::fileExtension(format)), peakMiB());
        std::printf("%-28s %9s %12s %8s %10s %9s\n", "table", "rows", "bytes", "s", "rows/s", "peak MiB");

        // The backup dialog repaints at every progress report: the longest pause between two is how long
        // its window can stand still.
        QElapsedTimer total, table, sinceReport;
        qint64 longestPause = 0;
        total.start();
        sinceReport.start();
        const QString folder = QDir(root).filePath(QStringLiteral("bench"));
        const reports::BackupSummary summary = reports::backupLeague(
            connection, {QStringLiteral("bench"), root, format}, [&](const reports::BackupProgress& p) {
                longestPause = std::max(longestPause, sinceReport.restart());
                if (!p.finished) {
                    if (p.rows == 0)
                        table.start();
                    return;
                }
                const double s = table.elapsed() / 1000.0;
                const qint64 size = QFileInfo(QDir(folder).filePath(reports::safeFileName(p.name) +
                                                                    exporting::fileExtension(format)))
                                        .size();
                std::printf("%-28s %9lld %12lld %8.2f %10.0f %9.1f\n", qPrintable(p.name),
                            static_cast<long long>(p.rows), static_cast<long long>(size), s,
                            s > 0 ? p.rows / s : 0.0, peakMiB());
                std::fflush(stdout);
            });
        qint64 rows = 0, bytes = 0;
        for (const reports::TableBackup& t : summary.tables) {
            rows += t.rows;
            bytes += t.bytes;
        }
        const double seconds = total.elapsed() / 1000.0;
        std::printf(
            "overall: %zu tables, %lld rows, %.2f s, %.0f rows/s, %.1f MiB of files, peak memory %.1f MiB\n",
            summary.tables.size(), static_cast<long long>(rows), seconds, seconds > 0 ? rows / seconds : 0.0,
            bytes / 1048576.0, peakMiB());
        std::printf("longest pause between progress reports: %lld ms\n",
                    static_cast<long long>(longestPause));

        QTemporaryDir dumpDir;
        QElapsedTimer dump;
        dump.start();
        qint64 dumpBytes = 0;
        for (const reports::TableBackup& t : summary.tables) {
            const QString file = dumpDir.filePath(reports::safeFileName(t.table) + QStringLiteral(".txt"));
            bench::runClient(env, database, QStringLiteral("SELECT * FROM `%1`").arg(t.table),
                             {QStringLiteral("--quick")}, file);
            dumpBytes += QFileInfo(file).size();
        }
        const double dumpSeconds = dump.elapsed() / 1000.0;
        std::printf(
            "mariadb --batch --quick dump of the same tables: %.2f s, %.0f rows/s, %.1f MiB of files\n",
            dumpSeconds, dumpSeconds > 0 ? rows / dumpSeconds : 0.0, dumpBytes / 1048576.0);
        std::printf("backup rows/s against the dump's: %.2f; bytes against the dump's: %.2f\n",
                    dumpSeconds / seconds, dumpBytes > 0 ? double(bytes) / dumpBytes : 0.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
