#pragma once

// Waiting on jobs in tests: the event loop run for a while or until something is done, and another user
// of the league on a connection of its own, to hold what a job needs.

#include "login/JobLeague.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

// Runs the event loop until done() or the time is up; true when done.
inline bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

inline void spinFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Another user of the league, on a connection of its own.
struct OtherUser {
    explicit OtherUser(const login::LeagueContext& league) {
        connection.setSettings(login::conexionDeTrabajo(league));
        query.setConnection(&connection);
    }
    void exec(const QString& sql) {
        query.setSql(sql);
        query.exec();
    }
    int number(const QString& sql) {
        query.setSql(sql);
        query.open();
        return query.value(query.fieldNames().value(0)).toInt();
    }
    db::Connection connection{"Otro"};
    db::Query query;
};
