#pragma once

#include "login/DataModulo.h"
#include "stats/StatsData.h"
#include "support/Services.h"

#include <memory>

// A data module whose league connection points at a scratch league database filled by the test.
struct LeagueFixture {
    explicit LeagueFixture(const QString& name, const config::Settings& settings = {});

    void exec(const QString& sql) { database->exec(sql); }

    std::unique_ptr<testsupport::ScratchDatabase> database;
    std::unique_ptr<TDMtablas> dm;
};

// The 2019 season of ../shared/data/mlb2019, loaded once per test program.
LeagueFixture& mlb2019();

// Rows of a CSV file with a header: column name -> value, one map per row.
QVector<QHash<QString, QString>> readCsv(const QString& path);

// A statistics selection of category 1.
inline stats::Seleccion seleccion(const QString& year, const QString& serie, stats::Vista vista,
                                  int innings = 9) {
    stats::Seleccion s;
    s.categoria = 1;
    s.year = year;
    s.serie = serie;
    s.vista = vista;
    s.innings = innings;
    return s;
}
