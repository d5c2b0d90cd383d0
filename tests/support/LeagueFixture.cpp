/*
 * Builds league fixtures in two ways: on a fresh scratch database with the league schema, or on an
 * existing database. It also manages one shared copy of the mlb2019 season per server. That copy
 * is reused while a marker table, written after the load, holds a SHA-256 stamp of the schema and
 * data files; otherwise it is dropped and loaded again. mlb2019() loads it on first use and keeps
 * a fixture on it for the whole process. The loader's figures are read back from the marker rows,
 * and the rows can be copied table by table into another database. A small CSV reader rounds out
 * the helpers.
 */
#include "support/LeagueFixture.h"

#include "league/LeagueLoader.h"
#include "platform/db/Query.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// One database name on the server, so every test program of a run finds the same loaded season.
const QString SharedMlb2019 = QStringLiteral("kelmaro_test_mlb2019");
const QString SeasonFolder = QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019");
// Written last by the loader: the load's figures and the stamp of what it loaded. A season without it was
// cut short, and one with another stamp was built from another schema or other data: loaded again.
const QString LoadedMark = QStringLiteral("kelmaro_test_cargada");

// SHA-256 of db/league.sql and of every file of the season's folder, by name.
QString seasonStamp() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        // The file name goes in before the contents, ended by a NUL. Renaming a file, or moving
        // bytes from one file to the next, therefore changes the stamp.
        hash.addData(QFileInfo(path).fileName().toUtf8() + '\0');
        hash.addData(&f);
    };
    add(testsupport::sourcePath(QStringLiteral("db/league.sql")));
    const QDir folder(SeasonFolder);
    // Sorted by name so the hash does not depend on directory order; subfolders are not hashed.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        add(folder.filePath(name));
    return QString::fromLatin1(hash.result().toHex());
}

// Opens q on connection with the SQL and parameters given.
db::Query& openOn(db::Query& q, db::Connection& connection, const QString& sql,
                  const db::Query::Params& params = {}) {
    q.setConnection(&connection);
    q.setSql(sql);
    q.reopen(params);
    return q;
}

bool sharedSeasonLoaded() {
    db::Connection probe(QStringLiteral("probe"));
    probe.setSettings(testsupport::serverSettings());
    db::Query marks, stamp;
    // Checks for the marker table through information_schema first. A missing database or a load
    // cut short then gives false instead of an error from the next query.
    if (openOn(marks, probe,
               QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.TABLES "
                              "WHERE TABLE_SCHEMA = :Xdb AND TABLE_NAME = :Xtabla"),
               {{QStringLiteral("Xdb"), SharedMlb2019}, {QStringLiteral("Xtabla"), LoadedMark}})
            .asInt(QStringLiteral("n")) == 0)
        return false;
    // Any difference from the stamp of the files on disk now counts as not loaded, which sends
    // loadSharedMlb2019 into a full reload.
    return openOn(stamp, probe,
                  QStringLiteral("SELECT Nombre FROM `%1`.`%2` WHERE Clase = 'huella'")
                      .arg(SharedMlb2019, LoadedMark))
               .text(QStringLiteral("Nombre")) == seasonStamp();
}
} // namespace

// The scratch database is created and given db/league.sql before the connection opens; it is
// dropped when the fixture is destroyed.
LeagueFixture::LeagueFixture(const QString& name, const config::Settings& settings)
    : settings(settings),
      database(std::make_unique<testsupport::ScratchDatabase>(name, QStringList{"db/league.sql"})) {
    databaseName = database->name();
    connection = std::make_unique<db::Connection>(QStringLiteral("LIGA_CONNETION"));
    connection->setSettings(database->settings());
    connection->connect();
}

// The bool only selects this overload. No ScratchDatabase is made, so destroying the fixture never
// drops the database.
LeagueFixture::LeagueFixture(const QString& name, const config::Settings& settings, bool)
    : databaseName(name), settings(settings) {
    connection = std::make_unique<db::Connection>(QStringLiteral("LIGA_CONNETION"));
    connection->setSettings(testsupport::serverSettings(name));
    connection->connect();
}

// The context holds a raw pointer to this fixture's connection, so it must not be used after the
// fixture is gone.
login::LeagueContext LeagueFixture::context() const {
    login::LeagueContext c;
    c.connection = connection.get();
    c.codigoLiga = QStringLiteral("ZZ");
    c.nombreLiga = QStringLiteral("Liga de Prueba");
    c.imagenesWEB = QStringLiteral("/imagenes/liga/");
    c.innings = 9;
    c.settings = settings;
    return c;
}

// Order matters: drop any partial copy, create the database, apply the schema, load the folder,
// and write the marker last. A run killed at any step leaves no marker, and the next call starts
// over.
void loadSharedMlb2019() {
    if (sharedSeasonLoaded())
        return;
    dropSharedMlb2019();
    testsupport::runSqlScript(QString(), QStringLiteral("CREATE DATABASE `%1`").arg(SharedMlb2019));
    testsupport::runSqlFile(SharedMlb2019, testsupport::sourcePath(QStringLiteral("db/league.sql")));
    db::Connection connection(QStringLiteral("mlb2019"));
    connection.setSettings(testsupport::serverSettings(SharedMlb2019));
    const league::LoadStats stats = league::LeagueLoader().loadFolder(connection, SeasonFolder);
    // The stamp row goes first, then one row per loaded table with its row count, then one per
    // skipped file. Orden keeps that order for sharedMlb2019Load.
    QStringList rows{QStringLiteral("('huella','%1',0)").arg(seasonStamp())};
    for (const league::TableLoad& t : stats.perTable)
        rows << QStringLiteral("('tabla','%1',%2)").arg(t.table).arg(t.rows);
    for (const QString& file : stats.skipped)
        rows << QStringLiteral("('omitido','%1',0)").arg(file);
    testsupport::runSqlScript(SharedMlb2019,
                              QStringLiteral("CREATE TABLE `%1` (Orden INT AUTO_INCREMENT PRIMARY KEY, Clase "
                                             "VARCHAR(10), Nombre VARCHAR(100), Filas BIGINT);"
                                             "INSERT INTO `%1` (Clase, Nombre, Filas) VALUES %2;")
                                  .arg(LoadedMark, rows.join(',')));
}

// Calling mlb2019() first makes sure the season and its marker exist. The stats are then rebuilt
// from the marker rows in Orden order; the stamp row is skipped.
league::LoadStats sharedMlb2019Load() {
    mlb2019();
    db::Connection connection(QStringLiteral("mlb2019-load"));
    connection.setSettings(testsupport::serverSettings(SharedMlb2019));
    db::Query q;
    openOn(q, connection,
           QStringLiteral("SELECT Clase, Nombre, Filas FROM `%1` ORDER BY Orden").arg(LoadedMark));
    league::LoadStats stats;
    for (; !q.eof(); q.next()) {
        if (q.text(QStringLiteral("Clase")) == QLatin1String("tabla"))
            stats.add({{q.text(QStringLiteral("Nombre")), q.value(QStringLiteral("Filas")).toLongLong()}});
        else if (q.text(QStringLiteral("Clase")) == QLatin1String("omitido"))
            stats.skipped << q.text(QStringLiteral("Nombre"));
    }
    return stats;
}

// Copies every base table of the shared season except the marker, as one INSERT … SELECT per table
// run in a single script. The target needs the same columns in the same order, since SELECT * is
// used.
void copySharedMlb2019(const QString& database) {
    mlb2019();
    db::Connection connection(QStringLiteral("mlb2019-copy"));
    connection.setSettings(testsupport::serverSettings());
    db::Query tables;
    openOn(tables, connection,
           QStringLiteral("SELECT TABLE_NAME AS t FROM information_schema.TABLES WHERE "
                          "TABLE_SCHEMA = :Xdb AND TABLE_TYPE = 'BASE TABLE' AND "
                          "TABLE_NAME <> :Xmarca ORDER BY TABLE_NAME"),
           {{QStringLiteral("Xdb"), SharedMlb2019}, {QStringLiteral("Xmarca"), LoadedMark}});
    QString sql;
    for (; !tables.eof(); tables.next())
        sql += QStringLiteral("INSERT INTO `%1`.`%3` SELECT * FROM `%2`.`%3`;\n")
                   .arg(database, SharedMlb2019, tables.text(QStringLiteral("t")));
    testsupport::runSqlScript(database, sql);
}

void dropSharedMlb2019() {
    testsupport::runSqlScript(QString(), QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(SharedMlb2019));
}

// Built once on the first call and never deleted, so its connection stays open to the end of the
// process. Because it is made with the existing-database constructor, nothing here drops the
// shared season.
LeagueFixture& mlb2019() {
    static LeagueFixture* season = [] {
        loadSharedMlb2019();
        return new LeagueFixture(SharedMlb2019, {}, true);
    }();
    return *season;
}

// The text is split on every comma and newline, and blank lines are dropped. Trimming also removes
// a trailing carriage return. A short row fills the missing columns with empty strings and extra
// cells are ignored; for example, header "a,b" and line "1" give {a:"1", b:""}.
QVector<QHash<QString, QString>> readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).trimmed().split(',');
    QVector<QHash<QString, QString>> rows;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].trimmed().split(',');
        QHash<QString, QString> row;
        for (int c = 0; c < header.size(); ++c)
            row.insert(header[c], cells.value(c));
        rows << row;
    }
    return rows;
}
