#pragma once

#include "platform/export/Spreadsheet.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace reports {

struct BackupRequest {
    QString leagueName; // the folder inside rootFolder, made safe by safeFileName
    QString rootFolder; // [backup] folder of the settings
    exporting::SpreadsheetFormat format = exporting::SpreadsheetFormat::Xls;
};

struct TableBackup {
    QString table;
    QString file; // full path
    qint64 rows = 0;
    int sheets = 0;
    qint64 bytes = 0;
    qint64 valuesInFiles = 0; // values a cell cannot hold, each written whole to its own file
};

struct BackupSummary {
    QString folder;             // native separators, with the final separator
    bool folderCreated = false; // the league's folder was made by this run
    std::vector<TableBackup> tables;
    qint64 valuesInFiles() const; // over every table
};

// The folder beside a table's sheet that holds its values too big for a cell, relative to the league's
// folder: the table's file name followed by "_archivos".
QString valuesFolderName(const QString& table);

// The closing words of a backup: "Backup Completado con Exito.!!!", followed, when values went to files
// of their own, by how many and where.
QString completedMessage(const BackupSummary& summary);

// Where a run is. First table 0: the folder is ready and the tables are counted. Then table N of M and
// the rows written of it so far; once more with finished = true and the table's row count when its file
// is complete.
struct BackupProgress {
    int table = 0; // 1-based; 0 as the run starts
    int tables = 0;
    QString name;
    qint64 rows = 0;
    bool finished = false;
    QString folder;             // as BackupSummary::folder
    bool folderCreated = false; // the league's folder was made by this run
};
using BackupProgressFn = std::function<void(const BackupProgress&)>;

// A backup that stopped: at `table` (empty when it stopped before the first one) with the server's or
// the file's text. The files of `done` were written; the stopping table's earlier file, if any, stays.
class BackupError : public std::runtime_error {
public:
    BackupError(QString table, QString text, BackupSummary done);
    const QString& table() const { return table_; }
    const QString& text() const { return text_; }
    const BackupSummary& done() const { return done_; }

private:
    QString table_;
    QString text_;
    BackupSummary done_;
};

// A league or table name as one folder or file name that stays inside its parent folder, on Windows
// and elsewhere: each of / \ : * ? " < > | and every control character becomes "_", and so does every
// leading or trailing dot or blank (so never "." or "..", no hidden name, nothing Windows would trim);
// a device name of Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also followed by a dot) gets a leading
// "_"; an empty name becomes "_"; the name is cut at 100 characters. Blanks inside stay.
QString safeFileName(const QString& name);

// Copies every table and view of the league's database, one spreadsheet file per table named after it,
// into rootFolder/leagueName (both made when missing; files of an earlier run are replaced). Nothing is
// cut: a BLOB (a team's logo) and a value longer than a cell holds are written whole, each to a file of
// its own in the table's valuesFolderName (named table_column_record, the record counted from 1), and
// the cell holds that file's path relative to the league's folder. All tables
// are read in one consistent, read-only snapshot, row by row, so memory does not grow with a table.
// The connection is pinged before each table. Throws BackupError at the first table that fails.
BackupSummary backupLeague(db::Connection& league, const BackupRequest& request,
                           const BackupProgressFn& progress = {});

} // namespace reports
