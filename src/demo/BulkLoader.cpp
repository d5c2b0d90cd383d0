/*
 * Loads gzip'd CSV table dumps into MariaDB by piping `gzip -dc` into the mariadb client, which
 * runs LOAD DATA LOCAL INFILE from /dev/stdin. loadTable reads the header line to build the column
 * list, runs one pipeline per file, and checks both exit codes and the client's warning count.
 * loadFolder sorts the files by size, then runs loadTable on two threads, the caller and one
 * helper, which take indices from a shared atomic counter. The first failure is kept under a mutex
 * and stops both threads from taking more files. It is rethrown after the join, so statistics are
 * returned only when every table loaded.
 */
#include "demo/BulkLoader.h"

#include "league/SqlScript.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <zlib.h>

namespace demo {

namespace {

const QString client = QStringLiteral("mariadb");

// The header row of a gzip'd CSV file: the table's column names.
QStringList header(const QString& path) {
    gzFile f = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!f)
        throw db::DbError(QStringLiteral("No se puede leer %1.").arg(path));
    // gzgets decompresses only as far as the first newline, at most 4095 bytes plus the
    // terminator.
    char line[4096];
    const bool ok = gzgets(f, line, sizeof line) != nullptr;
    gzclose(f);
    if (!ok)
        throw db::DbError(QStringLiteral("%1: el archivo esta vacio.").arg(path));
    // trimmed drops the CRLF ending, so "Codigo,Nombre\r\n" gives [Codigo, Nombre].
    return QString::fromUtf8(line).trimmed().split(QLatin1Char(','));
}

} // namespace

bool BulkLoader::available() {
    return !QStandardPaths::findExecutable(client).isEmpty();
}

league::TableLoad BulkLoader::loadTable(const QString& table, const QString& path) const {
    QElapsedTimer timer;
    timer.start();
    QStringList columns;
    for (const QString& c : header(path))
        columns << league::quotedIdentifier(c);
    // IGNORE 1 LINES skips the header, and the column list maps the file's order onto the table,
    // so the two orders need not match. ROW_COUNT and @@warning_count are read in the same client
    // session as the load; SHOW WARNINGS LIMIT 1 supplies the first warning's text for the error
    // message.
    const QString sql =
        QStringLiteral("LOAD DATA LOCAL INFILE '/dev/stdin' INTO TABLE %1 CHARACTER SET utf8mb4 "
                       "FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' "
                       "LINES TERMINATED BY '\\r\\n' IGNORE 1 LINES (%2); "
                       "SELECT ROW_COUNT(), @@warning_count; SHOW WARNINGS LIMIT 1;")
            .arg(league::quotedIdentifier(table), columns.join(QLatin1Char(',')));
    // A port of 0 in the settings makes 3306 the default handed to splitHostPort.
    const db::HostPort server = db::splitHostPort(settings_.server, settings_.port ? settings_.port : 3306);

    // gzip -dc file | mariadb ... -e "LOAD DATA ...": the file never sits whole in memory.
    QProcess unzip, load;
    // Must be set before either process starts: gzip's stdout becomes the client's stdin, which
    // the SQL reads as /dev/stdin.
    unzip.setStandardOutputProcess(&load);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), settings_.password); // not on the command line
    load.setProcessEnvironment(env);
    unzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    load.start(client, {QStringLiteral("--no-defaults"), QStringLiteral("--local-infile=1"),
                        QStringLiteral("--batch"), QStringLiteral("--skip-column-names"),
                        QStringLiteral("-h"), server.host, QStringLiteral("-P"), QString::number(server.port),
                        QStringLiteral("-u"), settings_.user, settings_.database, QStringLiteral("-e"), sql});
    // -1 waits without a timeout; if gzip fails, the client is not waited for, and finished is
    // false.
    const bool finished = unzip.waitForFinished(-1) && load.waitForFinished(-1);
    const QString source = QFileInfo(path).fileName();
    if (!finished || unzip.exitCode() != 0 || load.exitStatus() != QProcess::NormalExit ||
        load.exitCode() != 0)
        throw db::DbError(QStringLiteral("%1: %2").arg(
            source, QString::fromUtf8(load.readAllStandardError() + unzip.readAllStandardError()).trimmed()));
    // A local load turns bad values (a text too long for its column) into warnings: take them as errors.
    const QList<QByteArray> output = load.readAllStandardOutput().trimmed().split('\n');
    // With --batch and --skip-column-names, the first line is "rows<TAB>warnings", for example
    // "1200\t0", and the second line is the first warning row, if any.
    const QList<QByteArray> counts = output.first().split('\t');
    if (counts.size() != 2 || counts[1].toInt() != 0)
        throw db::DbError(
            QStringLiteral("%1: %2 avisos al cargar: %3")
                .arg(source, QString::fromUtf8(counts.value(1)), QString::fromUtf8(output.value(1))));
    // The seconds field is set on the next line, once the timer covers the whole load.
    league::TableLoad result{table, counts[0].toLongLong(), 0};
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    return result;
}

league::LoadStats BulkLoader::loadFolder(const QString& folder) const {
    QElapsedTimer timer;
    timer.start();
    const QDir dir(folder);
    // Sorted by name here; stable_sort then keeps that name order among files of equal size.
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.csv.gz")}, QDir::Files, QDir::Name);
    // Largest first, so the two loads end close together.
    std::stable_sort(files.begin(), files.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.size() > b.size(); });
    QVector<league::TableLoad> loads(files.size());
    std::atomic<int> next{0};
    std::mutex errorMutex;
    QString firstError;
    auto work = [&] {
        // Each fetch-and-increment of next hands an index to exactly one thread; a thread stops
        // when its index reaches files.size().
        for (int i = next++; i < files.size(); i = next++) {
            try {
                // Strips the 7 characters of ".csv.gz": "Equipos.csv.gz" gives the table Equipos.
                const QString table = files[i].fileName().chopped(int(qstrlen(".csv.gz")));
                loads[i] = loadTable(table, files[i].filePath());
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(errorMutex);
                if (firstError.isEmpty())
                    firstError = QString::fromUtf8(e.what());
                // Pushing next to the end makes the other thread's next fetch fall out of range; a
                // load already in progress still finishes.
                next = int(files.size());
            }
        }
    };
    // The calling thread is the second worker, so exactly two loads run at once.
    std::thread helper(work);
    work();
    helper.join();
    if (!firstError.isEmpty())
        throw db::DbError(firstError);

    league::LoadStats stats;
    stats.add(loads);
    stats.seconds = double(timer.nsecsElapsed()) / 1e9;
    return stats;
}

} // namespace demo
