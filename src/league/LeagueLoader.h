#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}

namespace league {

struct TableLoad {
    QString table;
    qint64 rows = 0;
    double seconds = 0;
};

struct LoadStats {
    qint64 rows = 0;
    int tables = 0;
    double seconds = 0;
    QVector<TableLoad> perTable; // by table name
    QStringList skipped;         // files of the folder that name no table of the database

    // Adds the loads of the tables to the totals.
    void add(const QVector<TableLoad>& loads) {
        for (const TableLoad& load : loads) {
            rows += load.rows;
            ++tables;
            perTable << load;
        }
    }
};

// Creates league databases and fills them from table dumps: one `<Table>.csv.gz` per table, gzip'd
// RFC 4180 CSV whose header row names the columns. Rows go in as multi-row INSERTs with bound values,
// one transaction per table. All errors are db::DbError with the server's or the file's text.
class LeagueLoader {
public:
    // Placeholders one statement may carry (the client protocol counts them in 16 bits).
    static constexpr int maxPlaceholders = 65535;
    static constexpr int defaultBatchRows = 100;
    static constexpr int defaultConnections = 2;

    // batchRows: rows per INSERT statement, lowered to maxPlaceholders / columns for wide tables.
    // connections: tables loaded at once by loadFolder, each extra one on its own connection with the
    // settings of the one given (so the client's work on one table overlaps the server's on another).
    explicit LeagueLoader(int batchRows = defaultBatchRows, int connections = defaultConnections)
        : batchRows_(qMax(1, batchRows)), connections_(qMax(1, connections)) {}

    // CREATE DATABASE name (utf8mb4); fails when it exists. The name must be a plain identifier.
    static void createDatabase(db::Connection& connection, const QString& name);
    static void dropDatabase(db::Connection& connection, const QString& name);

    // Runs every statement of an SQL script (db/league.sql) in the connection's database.
    static void createSchema(db::Connection& connection, const QString& schemaPath);

    // Loads every `<Table>.csv.gz` of folder whose name is a table of the connection's database
    // (names compared without case); other files are listed in LoadStats::skipped. Tables are expected
    // to be empty; each is loaded in its own transaction, so after an error the tables loaded before it
    // stay filled and the failing one stays empty.
    LoadStats loadFolder(db::Connection& connection, const QString& folder) const;

    // Loads one gzip'd CSV file into table; returns its row count and time.
    TableLoad loadTable(db::Connection& connection, const QString& table, const QString& csvGzPath) const;

private:
    int batchRows_;
    int connections_;
};

} // namespace league
