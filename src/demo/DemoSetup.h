#pragma once

#include "demo/LeagueDatabase.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace demo {

// One league of the demo's central list.
struct DemoLeague {
    QString code; // LIGAS_Kelmaro.Codigo, also the logo's file name
    QString name;
    QString database;
    QString imageFolder; // imagenesWEB: begins and ends with "/"
    int innings = 9;
    QString currency;
    QVariant partner; // UserID of the partner, or null
    double feePerGame = 0;
    double partnerShare = 0;
    bool serverDown = false; // listed with a closed port, never generated
};

struct DemoOptions {
    db::ConnectionSettings server; // "host:port" of the demo databases; its database is not used
    QString centralDatabase = QStringLiteral("kelmaro_demo");
    QString leagueDatabasePrefix; // empty: the demo's own names; else prefix + league code (benchmarks)
    QString webRoot;              // the web server's root folder: pictures go under webRoot + "/imagenes"
    QString schemaDir;            // folder of central.sql and league.sql
    QString workDir;              // table files of the generated leagues
    QString aesKey = QStringLiteral("KelmaroDem");
    QString adminPassword = QStringLiteral("demo2026");
    quint64 seed = 2026;
    QDate today;
};

struct DemoReport {
    QVector<LeagueBuild> leagues; // in the order of DemoSetup::leagues(), the live ones
    int images = 0;
    double seconds = 0;
};

// The whole demo: the central database with its users and leagues, the two live league databases and the
// pictures of the web server's folder.
class DemoSetup {
public:
    explicit DemoSetup(DemoOptions options) : options_(std::move(options)) {}

    static QVector<DemoLeague> leagues();
    // Size of each live demo league; seeds differ per league.
    static LeagueOptions leagueOptions(const DemoLeague& league, quint64 seed, const QDate& today);

    DemoReport run() const;

private:
    void fillCentral(const QVector<DemoLeague>& list) const;

    DemoOptions options_;
};

} // namespace demo
