#include "support/LeagueFixture.h"

#include "league/LeagueLoader.h"
#include "platform/db/Query.h"

#include <QFile>

namespace {
const QString SharedMlb2019 = QStringLiteral("kelmaro_test_mlb2019");
// Written last by the loader: a season without it was cut short and is loaded again.
const QString LoadedMark = QStringLiteral("kelmaro_test_cargada");

bool sharedSeasonLoaded() {
    db::Connection probe(QStringLiteral("probe"));
    probe.setSettings(testsupport::serverSettings());
    db::Query q;
    q.setConnection(&probe);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.TABLES "
                            "WHERE TABLE_SCHEMA = :Xdb AND TABLE_NAME = :Xtabla"));
    q.reopen({{QStringLiteral("Xdb"), SharedMlb2019}, {QStringLiteral("Xtabla"), LoadedMark}});
    return q.asInt(QStringLiteral("n")) > 0;
}
} // namespace

LeagueFixture::LeagueFixture(const QString& name, const config::Settings& settings)
    : settings(settings),
      database(std::make_unique<testsupport::ScratchDatabase>(name, QStringList{"db/league.sql"})) {
    databaseName = database->name();
    connection = std::make_unique<db::Connection>(QStringLiteral("LIGA_CONNETION"));
    connection->setSettings(database->settings());
    connection->connect();
}

LeagueFixture::LeagueFixture(const QString& name, const config::Settings& settings, bool)
    : databaseName(name), settings(settings) {
    connection = std::make_unique<db::Connection>(QStringLiteral("LIGA_CONNETION"));
    connection->setSettings(testsupport::serverSettings(name));
    connection->connect();
}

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

void loadSharedMlb2019() {
    if (sharedSeasonLoaded())
        return;
    dropSharedMlb2019();
    testsupport::runSqlScript(QString(), QStringLiteral("CREATE DATABASE `%1`").arg(SharedMlb2019));
    testsupport::runSqlFile(SharedMlb2019, testsupport::sourcePath(QStringLiteral("db/league.sql")));
    db::Connection connection(QStringLiteral("mlb2019"));
    connection.setSettings(testsupport::serverSettings(SharedMlb2019));
    league::LeagueLoader().loadFolder(connection, QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019"));
    testsupport::runSqlScript(SharedMlb2019, QStringLiteral("CREATE TABLE `%1` (n INT)").arg(LoadedMark));
}

void dropSharedMlb2019() {
    testsupport::runSqlScript(QString(), QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(SharedMlb2019));
}

LeagueFixture& mlb2019() {
    static LeagueFixture* season = [] {
        loadSharedMlb2019();
        return new LeagueFixture(SharedMlb2019, {}, true);
    }();
    return *season;
}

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
