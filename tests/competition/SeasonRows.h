#pragma once

#include "support/LeagueFixture.h"

#include "platform/db/Query.h"

// Rows of an SQL statement on the mlb2019 season's database, each row's columns as the reports show
// them, joined by "|".
inline QStringList rowsOf(const QString& sql, const QList<QPair<QString, QVariant>>& params = {}) {
    db::Query q;
    q.setConnection(mlb2019().connection.get());
    q.setSql({sql});
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (const QString& field : q.fieldNames())
            cells << db::Query::displayText(q.value(q.recNo(), field));
        rows << cells.join('|');
    }
    return rows;
}
