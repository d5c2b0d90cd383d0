/*
 * Builds league test fixtures: a scratch database created from db/league.sql, whose settings the
 * data module's league connection takes before connecting; a shared fixture holding the 2019
 * season; and a CSV reader keyed by header names.
 */
#include "LeagueFixture.h"

#include "league/LeagueLoader.h"

#include <QFile>

LeagueFixture::LeagueFixture(const QString& name, const config::Settings& settings)
    : database(std::make_unique<testsupport::ScratchDatabase>(name, QStringList{"db/league.sql"})) {
    dm = std::make_unique<TDMtablas>(settings);
    // Replaces the connection's settings with the scratch database's before connecting, so the
    // connection opens the scratch database.
    dm->LIGA_CONNETION.setSettings(database->settings());
    dm->LIGA_CONNETION.connect();
}

LeagueFixture& mlb2019() {
    // Built on the first call only and never deleted, so every test in the program shares one
    // loaded season.
    static LeagueFixture* season = [] {
        auto* f = new LeagueFixture("mlb");
        league::LeagueLoader().loadFolder(f->dm->LIGA_CONNETION,
                                          QStringLiteral(KELMARO_SHARED_DATA_DIR "/mlb2019"));
        return f;
    }();
    return *season;
}

QVector<QHash<QString, QString>> readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    // Empty lines are skipped, so a trailing newline adds no row.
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
