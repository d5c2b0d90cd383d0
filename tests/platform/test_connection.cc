#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Services.h"

#include <QTcpServer>
#include <gtest/gtest.h>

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
    liga.setSettings(testsupport::serverSettings({}, false));
    liga.connect();
    Query id;
    id.setConnection(&liga);
    id.setSql("Select CONNECTION_ID() as id, @@SESSION.sql_mode as mode, @@autocommit as ac");
    id.open();
    const QString before = id.text("id");
    EXPECT_FALSE(id.text("mode").contains("ONLY_FULL_GROUP_BY"));
    EXPECT_EQ(id.text("ac"), "0");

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
    QTcpServer probe; // find a port nobody listens on
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    Connection c("ACCESS_CONNETION");
    ConnectionSettings s = testsupport::serverSettings();
    s.server = QStringLiteral("127.0.0.1:%1").arg(port);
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
