/*
 * Backs a league's database up to spreadsheet files, one per table, all read inside one read-only
 * snapshot transaction. backupLeague prepares the folder and lists the tables from
 * information_schema. For each table, backupTable pings the connection, finds its BLOB columns and
 * streams the rows through TableRows into writeSpreadsheet. TableRows replaces each BLOB, and each
 * value too long for a cell, with the path of a file that holds it whole. Progress goes out before
 * the first table, at each table's start and end, and every 5000 rows; database and export errors
 * become a BackupError carrying the tables finished so far.
 */
#include "backup/Backup.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/export/Cell.h"
#include "platform/export/ExportError.h"
#include "platform/export/ServerRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace reports {

namespace {
// Rows between progress calls within a table: with 12000 rows the callback sees 5000 and 10000,
// and the closing call from backupLeague then gives 12000.
constexpr qint64 kProgressEveryRows = 5000;
// The cut length in safeFileName; the "_" for a device name is added after the cut, so such a
// result can be 101 characters.
constexpr int kMaxNameChars = 100;

// Backtick-quotes a MySQL identifier and doubles any backtick inside it: a`b becomes `a``b`.
QString quotedIdentifier(QString name) {
    return '`' + name.replace('`', QStringLiteral("``")) + '`';
}

// Runs a statement that returns no rows; a failure becomes a DbError with the driver's error.
void exec(QSqlDatabase database, const QString& sql) {
    QSqlQuery q(database);
    if (!q.exec(sql))
        throw db::DbError::from(q.lastError());
}

// Every table is read in one snapshot, so the files show the database at one moment. Rolled back when
// the backup stops; only reads happen, so nothing is lost either way.
class SnapshotTransaction {
public:
    explicit SnapshotTransaction(QSqlDatabase database) : database_(std::move(database)) {
        // Without GLOBAL or SESSION this applies only to the next transaction, so it must come
        // right before START TRANSACTION.
        exec(database_, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        exec(database_, QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
    }
    // Any exit that skips commit(), exception unwinding included, rolls back; a failing ROLLBACK
    // is ignored.
    ~SnapshotTransaction() {
        if (committed_)
            return;
        QSqlQuery q(database_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    SnapshotTransaction(const SnapshotTransaction&) = delete;
    SnapshotTransaction& operator=(const SnapshotTransaction&) = delete;

    // A read-only commit fails only on a lost connection; the files are complete by then.
    void commit() {
        QSqlQuery q(database_);
        // committed_ stays false when COMMIT fails, so the destructor still tries a ROLLBACK.
        committed_ = q.exec(QStringLiteral("COMMIT"));
    }

private:
    QSqlDatabase database_;
    bool committed_ = false;
};

// Uses the configured database name, or the connection's current database when the settings leave
// it blank. information_schema.tables lists views as well as tables, so views get files too.
QStringList tableNames(db::Connection& league) {
    QString database = league.settings().database.trimmed();
    if (database.isEmpty()) {
        QSqlQuery q(league.database());
        if (!q.exec(QStringLiteral("SELECT DATABASE()")) || !q.next())
            throw db::DbError::from(q.lastError());
        database = q.value(0).toString();
    }
    db::Query QryTablasDB(QStringLiteral("QryTablasDB"));
    QryTablasDB.setConnection(&league);
    QryTablasDB.setSql(QStringList{QStringLiteral("SELECT table_name"),
                                   QStringLiteral("FROM information_schema.tables"),
                                   QStringLiteral("WHERE table_schema =:XbasedeDatos")});
    QryTablasDB.setParam(QStringLiteral("XbasedeDatos"), database);
    QryTablasDB.open();
    QStringList names;
    for (QryTablasDB.first(); !QryTablasDB.eof(); QryTablasDB.next())
        names << QryTablasDB.text(QStringLiteral("table_name"));
    return names;
}

// The folder of the league's files, made when missing.
QString leagueFolder(const BackupRequest& request, bool* created) {
    // A blank root folder stops the run before anything is created or written.
    if (request.rootFolder.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("No se ha indicado la carpeta de los backups ([backup] folder)."));
    const QDir root(request.rootFolder);
    // A relative root folder resolves against the working directory; the league name passes
    // through safeFileName so it stays one folder level.
    const QString folder = root.absoluteFilePath(safeFileName(request.leagueName));
    *created = !QFileInfo(folder).isDir();
    if (*created && !QDir().mkpath(folder))
        throw db::DbError(
            QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

// The 0-based positions of the table's BLOB columns, whose values (pictures) go to files of their own.
QList<int> blobColumns(db::Connection& league, const QString& table) {
    db::Query q(QStringLiteral("QryColumnasBlob"));
    q.setConnection(&league);
    q.setSql(QStringList{
        QStringLiteral("SELECT ordinal_position"), QStringLiteral("FROM information_schema.columns"),
        QStringLiteral("WHERE table_schema = DATABASE() AND table_name = :Xtabla"),
        QStringLiteral("  AND data_type IN ('tinyblob', 'blob', 'mediumblob', 'longblob')")});
    q.setParam(QStringLiteral("Xtabla"), table);
    q.open();
    QList<int> columns;
    for (q.first(); !q.eof(); q.next())
        columns << q.value(QStringLiteral("ordinal_position")).toInt() - 1;
    return columns;
}

// Picks an extension from the leading signature bytes of PNG, JPEG or GIF data; anything else gets
// .bin.
QString extensionOf(QByteArrayView bytes) {
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral(".png");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral(".jpg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral(".gif");
    return QStringLiteral(".bin");
}

// Reads the rows of one table as cells; writes the values a cell cannot hold, each whole to its own
// file, and puts that file's path in their place. The folder of an earlier run goes first, so no stale
// value stays.
class TableRows {
public:
    // Building rows_ runs the table's Select * first. Only then are the BLOB flags set and the old
    // values folder removed.
    TableRows(QSqlDatabase database, const QString& table, const QString& leagueFolder,
              const QList<int>& blobs)
        : rows_(database, QStringLiteral(" Select * from ") + quotedIdentifier(table)),
          leagueFolder_(leagueFolder), relativeFolder_(valuesFolderName(table)), table_(safeFileName(table)),
          blob_(size_t(rows_.columns()), false) {
        for (int c : blobs)
            if (c >= 0 && c < rows_.columns())
                blob_[size_t(c)] = true;
        QDir folder(QDir(leagueFolder_).filePath(relativeFolder_));
        // The old values folder is removed whole before any row is read; a failure stops this
        // table before its sheet is written.
        if (folder.exists() && !folder.removeRecursively())
            throw db::DbError(QStringLiteral("No se pudo vaciar la carpeta %1")
                                  .arg(QDir::toNativeSeparators(folder.absolutePath())));
    }

    const QStringList& headings() const { return rows_.headings(); }

    // Fills the caller's vector with the next row and returns false at the end. record_ counts
    // rows from 1 and names that row's value files.
    bool next(std::vector<exporting::Cell>& cells) {
        if (!rows_.next())
            return false;
        ++record_;
        cells.resize(size_t(rows_.columns()));
        for (int c = 0; c < rows_.columns(); ++c) {
            const QByteArrayView bytes = rows_.bytes(c);
            // A non-empty BLOB always goes to a file; an empty one falls through to an ordinary
            // cell.
            if (blob_[size_t(c)] && !bytes.isEmpty()) {
                cells[size_t(c)] = exporting::textCell(write(bytes, c));
                continue;
            }
            cells[size_t(c)] = rows_.cell(c);
            // Any other value that the cell cuts short is written whole from its raw bytes
            // instead.
            if (cells[size_t(c)].truncated)
                cells[size_t(c)] = exporting::textCell(write(bytes, c));
        }
        return true;
    }
    qint64 records() const { return record_; }
    qint64 valuesInFiles() const { return count_; }

private:
    QString write(QByteArrayView bytes, int column) {
        // Example: table Equipos, column Logo, record 7 with PNG bytes gives
        // Equipos_archivos/Equipos_Logo_7.png; a value that is not bytes gets .txt.
        const QString name = relativeFolder_ + '/' + table_ + '_' + safeFileName(headings().value(column)) +
                             '_' + QString::number(record_) +
                             (rows_.isBytes(column) ? extensionOf(bytes) : QStringLiteral(".txt"));
        // The values folder is created only with the first file, so a table with no such values
        // leaves no empty folder behind.
        if (count_ == 0 && !QDir(leagueFolder_).mkpath(relativeFolder_))
            throw db::DbError(
                QStringLiteral("No se pudo crear la carpeta %1")
                    .arg(QDir::toNativeSeparators(QDir(leagueFolder_).filePath(relativeFolder_))));
        QFile file(QDir(leagueFolder_).filePath(name));
        // A failed open, a short write or a failed flush all stop the table, and the message
        // includes the file's own error text.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
            !file.flush())
            throw db::DbError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                                  .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        ++count_;
        // The cell holds the path relative to the league folder, with native separators.
        return QDir::toNativeSeparators(name);
    }

    exporting::ServerRows rows_;
    QString leagueFolder_;
    QString relativeFolder_;
    QString table_;
    std::vector<bool> blob_;
    qint64 record_ = 0;
    qint64 count_ = 0;
};

TableBackup backupTable(db::Connection& league, const QString& table, const QString& folder,
                        exporting::SpreadsheetFormat format, const std::function<void(qint64)>& onRows) {
    // A dropped connection shows before the table is read.
    if (!league.ping())
        throw db::DbError(QStringLiteral("Se perdio la conexion con la base de datos de la liga."));
    // The file is named from the safe table name plus the format's extension, directly inside the
    // league folder.
    const QString path = QDir(folder).filePath(safeFileName(table) + exporting::fileExtension(format));
    const QList<int> blobs = blobColumns(league, table);
    // Rows come one at a time from the server and go straight to the file.
    TableRows values(league.database(), table, folder, blobs);
    exporting::RowSource rows;
    rows.headings = values.headings();
    // writeSpreadsheet pulls rows one at a time through this callback; progress fires on every
    // 5000th record, and the caller reports the final count.
    rows.nextCells = [&](std::vector<exporting::Cell>& cells) {
        if (!values.next(cells))
            return false;
        if (values.records() % kProgressEveryRows == 0)
            onRows(values.records());
        return true;
    };
    // The row and sheet counts come from the writer; the byte size is read back from the finished
    // file.
    const exporting::WriteResult written = exporting::writeSpreadsheet(format, path, rows);
    TableBackup done;
    done.table = table;
    done.file = QDir::toNativeSeparators(path);
    done.rows = written.rows;
    done.sheets = written.sheets;
    done.valuesInFiles = values.valuesInFiles();
    done.bytes = QFileInfo(path).size();
    return done;
}
} // namespace

BackupError::BackupError(QString table, QString text, BackupSummary done)
    : std::runtime_error(
          (table.isEmpty() ? text : QStringLiteral("Backup detenido en la tabla %1: %2").arg(table, text))
              .toStdString()),
      table_(std::move(table)), text_(std::move(text)), done_(std::move(done)) {}

QString safeFileName(const QString& name) {
    // The cut stops one short when character 100 would be the first half of a surrogate pair, so a
    // 150-character name becomes 100 or 99 characters and no pair is split.
    QString safe =
        name.left(name.size() > kMaxNameChars && name[kMaxNameChars - 1].isHighSurrogate() ? kMaxNameChars - 1
                                                                                           : kMaxNameChars);
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    // Leading and then trailing dots and blanks become "_" until another character is reached:
    // ".." gives "__" and " a. " gives "_a__".
    for (qsizetype i = 0; i < safe.size() && (safe[i] == u'.' || safe[i] == u' '); ++i)
        safe[i] = u'_';
    for (qsizetype i = safe.size() - 1; i >= 0 && (safe[i] == u'.' || safe[i] == u' '); --i)
        safe[i] = u'_';
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Tested after the other changes and regardless of case, so "nul.txt" becomes "_nul.txt".
    if (device.match(safe).hasMatch())
        safe.prepend(u'_');
    // Only an empty input gets here empty, since no other step removes characters.
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

qint64 BackupSummary::valuesInFiles() const {
    qint64 n = 0;
    for (const TableBackup& t : tables)
        n += t.valuesInFiles;
    return n;
}

QString valuesFolderName(const QString& table) {
    return safeFileName(table) + QStringLiteral("_archivos");
}

QString completedMessage(const BackupSummary& summary) {
    const QString done = QStringLiteral("Backup Completado con Exito.!!!");
    const qint64 n = summary.valuesInFiles();
    if (n == 0)
        return done;
    return done + QStringLiteral("\nValores guardados enteros en archivos aparte porque no caben en una "
                                 "celda: %1. Estan en las carpetas <tabla>_archivos; la celda dice el "
                                 "nombre del archivo.")
                      .arg(n);
}

BackupSummary backupLeague(db::Connection& league, const BackupRequest& request,
                           const BackupProgressFn& progress) {
    BackupSummary summary;
    // Holds the table in progress so the error can name it; it stays empty for failures before the
    // first table.
    QString current;
    try {
        const QString folder = leagueFolder(request, &summary.folderCreated);
        summary.folder = QDir::toNativeSeparators(folder + '/');
        // The server waits on a slow client up to net_write_timeout while it streams a table to it.
        exec(league.database(), QStringLiteral("SET SESSION net_write_timeout = 600"));
        // Opened only after the folder is ready. Any throw out of this block rolls it back during
        // unwinding, before the BackupError is raised.
        SnapshotTransaction snapshot(league.database());
        const QStringList tables = tableNames(league);
        BackupProgress step;
        step.tables = int(tables.size());
        step.folder = summary.folder;
        step.folderCreated = summary.folderCreated;
        // The table-0 call: the folder is ready and the tables are counted, and the snapshot is
        // already open.
        if (progress)
            progress(step);
        for (int i = 0; i < tables.size(); ++i) {
            current = tables[i];
            step.table = i + 1;
            step.name = current;
            step.rows = 0;
            step.finished = false;
            if (progress)
                progress(step);
            // The callback updates the shared step, so a mid-table report keeps this table's
            // number and name.
            TableBackup done = backupTable(league, current, folder, request.format, [&](qint64 rows) {
                step.rows = rows;
                if (progress)
                    progress(step);
            });
            // The closing call carries the writer's full row count, not the last multiple of 5000.
            step.rows = done.rows;
            step.finished = true;
            summary.tables.push_back(std::move(done));
            if (progress)
                progress(step);
        }
        snapshot.commit();
    } catch (const db::DbError& e) {
        throw BackupError(current, e.text(), summary);
    } catch (const exporting::ExportError& e) {
        throw BackupError(current, e.text(), summary);
    }
    return summary;
}

} // namespace reports
