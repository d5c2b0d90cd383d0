/*
 * Creates and drops databases, runs a schema script, and loads gzip'd CSV dumps into tables.
 * loadFolder matches the dump files to the database's base tables without regard to case and
 * orders them largest first. It hands them out through a shared counter to the calling thread and
 * to helper threads, each helper on a connection of its own, and every job runs loadTable.
 * loadTable reads the header row as the column list, then streams records into a BatchInserter
 * inside one transaction per table. Errors leave as db::DbError with the file name in front.
 */
#include "league/LeagueLoader.h"

#include "league/CsvReader.h"
#include "league/Gzip.h"
#include "league/SqlScript.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <thread>

namespace league {

namespace {

// Dump files are picked by this suffix, and the table name is the file name with the suffix cut
// off: 'Equipos.csv.gz' gives 'Equipos'.
const QString dumpSuffix = QStringLiteral(".csv.gz");

void execText(QSqlDatabase& d, const QString& sql) {
    QSqlQuery q(d);
    if (!q.exec(sql))
        throw db::DbError::from(q.lastError());
}

// Reads the whole file into memory; loadTable gunzips the result as one buffer, so a dump is held
// in full while it loads.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("No se puede leer %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// "INSERT INTO `T` (`a`,`b`) VALUES (?,?),(?,?)" for the given number of rows.
QString insertSql(const QString& table, const QStringList& columns, int rows) {
    // Builds one tuple with a ? per column. Table and column names are spliced in as given, so
    // callers pass them already quoted. For 2 columns and 3 rows the tail is (?,?),(?,?),(?,?).
    QString tuple = QStringLiteral("(?");
    for (int i = 1; i < columns.size(); ++i)
        tuple += QStringLiteral(",?");
    tuple += QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1Char(',')));
    sql.reserve(sql.size() + rows * (tuple.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            sql += QLatin1Char(',');
        sql += tuple;
    }
    return sql;
}

// Sends the rows gathered in one multi-row INSERT. `statement` is prepared once per batch size.
class BatchInserter {
public:
    // Both queries run on d; values_ reserves room for one full batch, batchRows × columns values.
    BatchInserter(QSqlDatabase& d, QString table, QStringList columns, int batchRows)
        : table_(std::move(table)), columns_(std::move(columns)), batchRows_(batchRows), full_(d),
          partial_(d) {
        values_.reserve(qsizetype(batchRows_) * columns_.size());
    }

    // Takes one record; sends a statement when the batch is full.
    void add(const QVector<QVariant>& record, int line) {
        // Remembers the CSV line of the batch's first record so that a failing statement can say
        // where its rows start.
        if (values_.isEmpty())
            firstLine_ = line;
        values_ += record;
        // A batch is full at batchRows_ × columns values, which assumes one value per column;
        // loadTable checks each record's width before calling.
        if (values_.size() == qsizetype(batchRows_) * columns_.size())
            send();
    }

    // Sends the shorter remainder, if any; without this call the last rows of a table would never
    // be inserted.
    void finish() {
        if (!values_.isEmpty())
            send();
    }

private:
    void send() {
        const int rows = int(values_.size() / columns_.size());
        // Full batches reuse full_, which is prepared only the first time; a shorter batch uses
        // partial_, prepared for its own row count. With batchRows_ 100 and 250 records, full_ is
        // prepared once and run twice, and partial_ is prepared for 50 rows.
        QSqlQuery& q = rows == batchRows_ ? full_ : partial_;
        if (rows != batchRows_ || !fullPrepared_) {
            if (!q.prepare(insertSql(table_, columns_, rows)))
                fail(q);
            fullPrepared_ = fullPrepared_ || rows == batchRows_;
        }
        // Values are bound by position in record order, which is the order of the ? marks in the
        // tuples.
        for (qsizetype i = 0; i < values_.size(); ++i)
            q.bindValue(int(i), values_[i]);
        if (!q.exec())
            fail(q);
        values_.clear();
    }

    // Adds the CSV line of the batch's first row to the driver's error text.
    [[noreturn]] void fail(const QSqlQuery& q) const {
        throw db::DbError(QStringLiteral("%1 (filas desde la linea %2)")
                              .arg(db::DbError::textOf(q.lastError()))
                              .arg(firstLine_));
    }

    QString table_;
    QStringList columns_;
    int batchRows_;
    QSqlQuery full_;
    QSqlQuery partial_;
    bool fullPrepared_ = false;
    QVector<QVariant> values_;
    int firstLine_ = 0;
};

} // namespace

void LeagueLoader::createDatabase(db::Connection& connection, const QString& name) {
    QSqlDatabase d = connection.database();
    // The name goes into the statement text through quotedIdentifier, since a database name cannot
    // be a bound parameter.
    execText(d, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(quotedIdentifier(name)));
}

void LeagueLoader::dropDatabase(db::Connection& connection, const QString& name) {
    QSqlDatabase d = connection.database();
    execText(d, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedIdentifier(name)));
}

void LeagueLoader::createSchema(db::Connection& connection, const QString& schemaPath) {
    // The script is read as UTF-8 and cut into statements by splitSqlScript. They run in order,
    // and the first failure stops the rest; statements already run are not undone here.
    const QStringList statements = splitSqlScript(QString::fromUtf8(readFile(schemaPath)));
    QSqlDatabase d = connection.database();
    for (const QString& statement : statements) {
        // Plain text, not prepared: DDL takes no parameters, and not every statement can be prepared.
        QSqlQuery q(d);
        // The message gives the script's file name, the driver's text and the first line of the
        // failing statement.
        if (!q.exec(statement))
            throw db::DbError(QStringLiteral("%1: %2\n%3")
                                  .arg(QFileInfo(schemaPath).fileName(), db::DbError::textOf(q.lastError()),
                                       statement.section(QLatin1Char('\n'), 0, 0)));
    }
}

TableLoad LeagueLoader::loadTable(db::Connection& connection, const QString& table,
                                  const QString& csvGzPath) const {
    QElapsedTimer timer;
    timer.start();
    const QString source = QFileInfo(csvGzPath).fileName();
    // rows counts data records only; the header row is not included.
    TableLoad result{table, 0, 0};
    try {
        const QString quotedTable = quotedIdentifier(table);
        CsvReader reader(gunzip(readFile(csvGzPath), source), source);
        QVector<QVariant> record;
        // The first record is the header, and its fields become the quoted column names.
        if (!reader.next(record))
            throw db::DbError(QStringLiteral("el archivo esta vacio (falta la fila de cabecera)."));
        QStringList columns;
        for (const QVariant& name : record)
            columns << quotedIdentifier(name.toString());
        const int width = int(columns.size());
        // With batchRows_ 100 and 1000 columns, 65535 / 1000 = 65 rows per statement; a table
        // wider than 65535 columns gives 0, which is raised to 1.
        const int rowsPerStatement = qMax(1, qMin(batchRows_, maxPlaceholders / width));

        // One table is all or nothing: a failed load leaves no half of it behind.
        db::Transaction transaction(connection);
        QSqlDatabase d = connection.database();
        BatchInserter inserter(d, quotedTable, columns, rowsPerStatement);
        while (reader.next(record)) {
            // Every row must have the header's width. This message already starts with source, so
            // the catch below does not prefix it twice.
            if (record.size() != width)
                throw db::DbError(QStringLiteral("%1, linea %2: %3 campos, la cabecera tiene %4.")
                                      .arg(source)
                                      .arg(reader.line())
                                      .arg(record.size())
                                      .arg(width));
            inserter.add(record, reader.line());
            ++result.rows;
        }
        inserter.finish();
        transaction.commit();
    } catch (const db::DbError& e) {
        // Messages that already start with the file name are rethrown unchanged, and others get it
        // in front. Only db::DbError is caught here; other exceptions pass through as they are.
        if (e.text().startsWith(source))
            throw;
        throw db::DbError(QStringLiteral("%1: %2").arg(source, e.text()));
    }
    // The time covers reading, decompressing and inserting. A failed load throws and returns no
    // time.
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    return result;
}

LoadStats LeagueLoader::loadFolder(db::Connection& connection, const QString& folder) const {
    QElapsedTimer timer;
    timer.start();
    const QDir dir(folder);
    if (!dir.exists())
        throw db::DbError(QStringLiteral("No existe la carpeta %1.").arg(folder));

    db::Query tables(QStringLiteral("Tablas"));
    tables.setConnection(&connection);
    // Lists the base tables of the connection's current database; views are left out.
    tables.setSql(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"));
    tables.open();
    // Keys are lower-cased names and values the server's spelling, so 'equipos.csv.gz' loads into
    // Equipos. Of two tables that differ only in case, the one read last wins.
    QHash<QString, QString> byLowerName;
    for (; !tables.eof(); tables.next())
        byLowerName.insert(tables.text(QStringLiteral("TABLE_NAME")).toLower(),
                           tables.text(QStringLiteral("TABLE_NAME")));
    // An empty database is reported before any file is looked at, instead of every file being
    // skipped.
    if (byLowerName.isEmpty())
        throw db::DbError(
            QStringLiteral("La base de datos de la conexion %1 no tiene tablas.").arg(connection.name()));

    LoadStats stats;
    QVector<QString> tablesToLoad;
    QStringList paths;
    // Files come sorted by name, so tablesToLoad, paths, loads and in the end LoadStats::perTable
    // all follow file name order.
    const QStringList files =
        dir.entryList(QStringList{QLatin1Char('*') + dumpSuffix}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString base = file.left(file.size() - dumpSuffix.size());
        const QString table = byLowerName.value(base.toLower());
        if (table.isEmpty()) {
            stats.skipped << file;
            continue;
        }
        tablesToLoad << table;
        paths << dir.filePath(file);
    }

    // Largest files first, so the connections finish close together.
    QVector<int> order(tablesToLoad.size());
    // order holds indices into the parallel lists, so sorting it leaves those lists in name order;
    // stable_sort keeps files of equal size in name order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return QFileInfo(paths[a]).size() > QFileInfo(paths[b]).size(); });

    QVector<TableLoad> loads(tablesToLoad.size());
    // nextJob hands each position of order to exactly one worker. Once failed is set, no worker
    // takes a new job, though tables already being loaded run to their end.
    std::atomic<int> nextJob{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    QString firstError;
    auto work = [&](db::Connection& c) {
        for (int job = nextJob++; job < order.size() && !failed; job = nextJob++) {
            const int i = order[job];
            try {
                // Each job writes only its own slot of loads, so the slots need no lock.
                loads[i] = loadTable(c, tablesToLoad[i], paths[i]);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(errorMutex);
                // Only the first error is kept; later ones are dropped.
                if (!failed.exchange(true))
                    firstError = QString::fromUtf8(e.what());
            }
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread counts as one of the connections. With connections_ 2 and 5 tables there
    // is 1 helper; with one table or none, extra is 0 or -1 and no helper starts.
    const int extra = qMin(connections_, int(order.size())) - 1;
    for (int h = 0; h < extra; ++h) {
        helpers.emplace_back([&, h] {
            try {
                // A Qt connection belongs to the thread that made it.
                db::Connection own(QStringLiteral("%1-carga%2").arg(connection.name()).arg(h + 1));
                own.setSettings(connection.settings());
                work(own);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(errorMutex);
                if (!failed.exchange(true))
                    firstError = QString::fromUtf8(e.what());
            }
        });
    }
    // The calling thread works on the given connection, then waits for every helper, so no thread
    // still uses loads or the locals captured by reference when the function returns or throws.
    work(connection);
    for (std::thread& t : helpers)
        t.join();
    // Tables loaded before the failure stay committed; only firstError is reported.
    if (failed)
        throw db::DbError(firstError);

    // Totals and per-table entries are added only after a run with no failure.
    stats.add(loads);
    stats.seconds = double(timer.nsecsElapsed()) / 1e9;
    return stats;
}

} // namespace league
