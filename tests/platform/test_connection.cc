#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/CentralFixture.h"
#include "support/Services.h"
#include "support/TcpProxy.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <iostream>

using namespace db;

TEST(Connection, HostPortForms) {
    EXPECT_EQ(splitHostPort("db.example.com").port, 3306);
    EXPECT_EQ(splitHostPort("db.example.com").host, "db.example.com");
    EXPECT_EQ(splitHostPort("10.0.0.1:3307").port, 3307);
    EXPECT_EQ(splitHostPort("10.0.0.1:3307").host, "10.0.0.1");
    EXPECT_EQ(splitHostPort(" [::1]:3310 ").host, "::1");
    EXPECT_EQ(splitHostPort("[::1]:3310").port, 3310);
    EXPECT_EQ(splitHostPort("h:0").port, 3306);
}

TEST(Connection, KilledConnectionIsReconnected) {
    Connection liga("LIGA_CONNETION");
    liga.setSettings(testsupport::serverSettings());
    liga.connect();
    Query id;
    id.setConnection(&liga);
    id.setSql("Select CONNECTION_ID() as id, @@SESSION.sql_mode as mode, @@autocommit as ac");
    id.open();
    const QString before = id.text("id");
    EXPECT_FALSE(id.text("mode").contains("ONLY_FULL_GROUP_BY"));
    EXPECT_EQ(id.text("ac"), "1"); // no read keeps an old snapshot

    Connection admin("ADMIN");
    admin.setSettings(testsupport::serverSettings());
    Query kill;
    kill.setConnection(&admin);
    kill.setSql("KILL " + before);
    kill.exec();

    EXPECT_FALSE(liga.ping());
    liga.reconnect();
    EXPECT_TRUE(liga.ping());
    id.open();
    EXPECT_NE(id.text("id"), before);
}

TEST(Connection, UnreachableServerFailsFastWithText) {
    Connection c("ACCESS_CONNETION");
    ConnectionSettings s = testsupport::serverSettings();
    s.server = closedServer();
    c.setSettings(s);
    try {
        c.connect();
        FAIL() << "connected to a closed port";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_FALSE(c.isConnected());
    EXPECT_FALSE(c.ping());

    s = testsupport::serverSettings("no_such_database_here");
    c.setSettings(s);
    try {
        c.connect();
        FAIL() << "connected to a missing database";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("no_such_database_here")) << e.text().toStdString();
    }
}

namespace {
// A connection to the private MariaDB through a relay that can play a failing server.
struct RelayedConnection {
    RelayedConnection(int connectSeconds, int readSeconds, int writeSeconds) {
        ConnectionSettings s = testsupport::serverSettings();
        s.server = proxy.server();
        s.connectTimeoutSeconds = connectSeconds;
        s.readTimeoutSeconds = readSeconds;
        s.writeTimeoutSeconds = writeSeconds;
        connection.setSettings(s);
        connection.connect();
    }
    testsupport::TcpProxy proxy{testsupport::services().dbHost, quint16(testsupport::services().dbPort)};
    Connection connection{"LIGA_CONNETION"};
};

double secondsSince(const QElapsedTimer& timer) {
    return double(timer.elapsed()) / 1000.0;
}

// Runs work, which must throw DbError; returns the seconds it took.
double secondsToFail(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(work(), DbError);
    return secondsSince(timer);
}
} // namespace

// Each wait has its own time-out (all different here, so a failure after the wrong one shows), and the
// client library does not retry behind our back: the error comes after the time-out, not a multiple.
TEST(Connection, SilentServerFailsAfterTheTimeoutOfTheWait) {
    const int connect = 3, read = 2, write = 4;
    // Built before the clock starts: on a loaded machine making 32 MB of text takes a while of its own.
    const QString large = "Select length('" + QString(32 * 1024 * 1024, 'x') + "')";
    struct Case {
        const char* name;
        int expected;
        std::function<void(Connection&)> work;
    };
    const Case cases[] = {
        {"query", read,
         [](Connection& c) {
             Query q;
             q.setConnection(&c);
             q.setSql("Select 1 as uno");
             q.open();
         }},
        {"ping", read,
         [](Connection& c) {
             if (!c.ping())
                 throw DbError("ping failed");
         }},
        {"reconnection", connect, [](Connection& c) { c.reconnect(); }},
        {"statement larger than the socket buffers", write,
         [&large](Connection& c) {
             QSqlQuery q(c.database());
             if (!q.exec(large))
                 throw DbError::from(q.lastError());
         }},
    };
    for (const Case& test : cases) {
        RelayedConnection relayed(connect, read, write);
        ASSERT_TRUE(relayed.connection.ping()) << test.name;
        relayed.proxy.goSilent();
        const double seconds = secondsToFail([&] { test.work(relayed.connection); });
        std::cout << "silent server: " << test.name << " failed after " << seconds << " s (time-out "
                  << test.expected << " s)\n";
        EXPECT_GE(seconds, test.expected - 0.5) << test.name;
        // The client library's own time-outs, on a loaded machine: a late wake-up is not a fault, a second
        // time-out run through (twice the setting) is.
        EXPECT_LE(seconds, test.expected + 2.0) << test.name;
        // Once lost, the connection says so at once.
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(relayed.connection.ping()) << test.name;
        EXPECT_LT(secondsSince(timer), 0.5) << test.name;
    }
}

TEST(Connection, StoppedServerFailsAtOnce) {
    RelayedConnection relayed(5, 5, 5);
    Connection& c = relayed.connection;
    relayed.proxy.stop();
    Query q;
    q.setConnection(&c);
    q.setSql("Select 1");
    const double query = secondsToFail([&] { q.open(); });
    EXPECT_FALSE(c.ping());
    const double reconnect = secondsToFail([&] { c.reconnect(); });
    std::cout << "stopped server: query failed after " << query << " s, reconnection after " << reconnect
              << " s\n";
    EXPECT_LT(query, 1.0);
    EXPECT_LT(reconnect, 1.0);
    EXPECT_FALSE(c.isConnected());
}
