#pragma once

#include "league/LeagueLoader.h"
#include "league/Seleccion.h"
#include "login/LeagueContext.h"
#include "platform/db/Connection.h"
#include "support/Services.h"

#include <memory>

// A scratch league database filled by the test, and the league context that reports and data classes
// take for it: league "ZZ", "Liga de Prueba", image folder "/imagenes/liga/", 9 innings.
struct LeagueFixture {
    explicit LeagueFixture(const QString& name, const config::Settings& settings = {});
    // An existing database (the shared mlb2019 season).
    LeagueFixture(const QString& database, const config::Settings& settings, bool existing);

    void exec(const QString& sql) const { testsupport::runSqlScript(databaseName, sql); }
    login::LeagueContext context() const;

    QString databaseName;
    config::Settings settings;
    std::unique_ptr<testsupport::ScratchDatabase> database; // none for an existing database
    std::unique_ptr<db::Connection> connection;
};

// The 2019 season of ../shared/data/mlb2019: one database per test run, loaded by the mlb2019_load test
// (or here, when a test program runs on its own) and dropped by mlb2019_drop.
LeagueFixture& mlb2019();
// Loads the shared season unless it is there already, complete and stamped with the hash of the schema
// and the data it was built from; drops it.
void loadSharedMlb2019();
void dropSharedMlb2019();
// What the loader reported when it loaded the shared season: rows per table, files skipped.
league::LoadStats sharedMlb2019Load();
// Copies the shared season's rows, on the server, into database (which has the league schema already).
void copySharedMlb2019(const QString& database);

// Rows of a CSV file with a header: column name -> value, one map per row.
QVector<QHash<QString, QString>> readCsv(const QString& path);

// A statistics selection of category 1.
inline league::Seleccion seleccion(const QString& year, const QString& serie, league::Vista vista) {
    league::Seleccion s;
    s.categoria = 1;
    s.year = year;
    s.serie = serie;
    s.vista = vista;
    return s;
}
