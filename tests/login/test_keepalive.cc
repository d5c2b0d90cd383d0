#include "login/DataModulo.h"
#include "login/LoginCheck.h"
#include "login/Session.h"
#include "platform/db/Query.h"
#include "platform/db/WorkInProgress.h"
#include "support/CentralFixture.h"
#include "support/ScopedUi.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
// Kills a connection's session from another session, as a server restart or an idle time-out would.
void killOnServer(db::Connection& victim) {
    db::Query id;
    id.setConnection(&victim);
    id.setSql("Select CONNECTION_ID() as id");
    id.open();
    db::Connection admin("ADMIN");
    admin.setSettings(testsupport::serverSettings());
    db::Query kill;
    kill.setConnection(&admin);
    kill.setSql("KILL " + id.text("id"));
    kill.exec();
}
} // namespace

TEST(KeepAlive, ReconnectsSilentlyAndStopsTheTickAtAFailedReconnection) {
    CentralFixture fixture;
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    TDMtablas dm(fixture.settings());
    login::Session session(dm);
    ASSERT_EQ(session.entrar("7", "Secreta1"), login::Entrada::Aceptado);
    ASSERT_TRUE(session.listarYConectar("T1"));
    EXPECT_EQ(dm.Timer_Conexion.interval(), 30000);

    // A league connection dropped by the server comes back on the next tick, without a message.
    killOnServer(dm.LIGA_CONNETION);
    EXPECT_FALSE(dm.LIGA_CONNETION.ping());
    EXPECT_TRUE(ui::guarded([&] { dm.Timer_ConexionTimer(); }));
    EXPECT_TRUE(dm.LIGA_CONNETION.ping());
    EXPECT_TRUE(scripted.log.isEmpty());

    // Central server unreachable: one error, and the league connection is not looked at on this tick.
    const db::ConnectionSettings central = dm.ACCESS_CONNETION.settings();
    db::ConnectionSettings unreachable = central;
    unreachable.server = closedServer();
    killOnServer(dm.ACCESS_CONNETION);
    killOnServer(dm.LIGA_CONNETION);
    dm.ACCESS_CONNETION.setSettings(unreachable);
    EXPECT_FALSE(ui::guarded([&] { dm.Timer_ConexionTimer(); }));
    EXPECT_EQ(scripted.errors().size(), 1);
    EXPECT_FALSE(dm.LIGA_CONNETION.ping());

    // The next tick tries again; with the server back, everything reconnects without a new message.
    dm.ACCESS_CONNETION.setSettings(central);
    EXPECT_TRUE(ui::guarded([&] { dm.Timer_ConexionTimer(); }));
    EXPECT_TRUE(dm.ACCESS_CONNETION.ping());
    EXPECT_TRUE(dm.LIGA_CONNETION.ping());
    EXPECT_TRUE(dm.ZOV_Connection.ping());
    EXPECT_EQ(scripted.errors().size(), 1);

    // A league whose server is down, tried from the league dialog: its error once, and the ticks after it
    // leave the closed league connection alone (no second box about that league).
    scripted.clear();
    EXPECT_FALSE(ui::guarded([&] { session.conectar("T3"); }));
    EXPECT_EQ(scripted.errors().size(), 1);
    EXPECT_TRUE(ui::guarded([&] { dm.Timer_ConexionTimer(); }));
    EXPECT_EQ(scripted.errors().size(), 1);
    EXPECT_FALSE(dm.LIGA_CONNETION.isConnected());
    ui::install(previous);
}

// A tick that comes while a report is being prepared (a picture's wait runs a nested event loop) leaves
// the connections alone; the next one does its work.
TEST(KeepAlive, NoTickWhileAReportIsPrepared) {
    CentralFixture fixture;
    ScopedUi scripted;
    OpenSession open(fixture.settings());
    TDMtablas& dm = open.dm;
    killOnServer(dm.LIGA_CONNETION);
    {
        const db::WorkInProgress report;
        EXPECT_TRUE(ui::guarded([&] { dm.Timer_ConexionTimer(); }));
        EXPECT_FALSE(dm.LIGA_CONNETION.ping());
    }
    EXPECT_TRUE(ui::guarded([&] { dm.Timer_ConexionTimer(); }));
    EXPECT_TRUE(dm.LIGA_CONNETION.ping());
    EXPECT_TRUE(scripted.log.isEmpty());
}

// The three connections carry the installation's time-outs, the league's after it is connected too.
TEST(KeepAlive, ConnectionsCarryTheTimeOuts) {
    CentralFixture fixture;
    ScopedUi scripted;
    config::Settings settings = fixture.settings();
    settings.connectTimeoutSeconds = 4;
    settings.readTimeoutSeconds = 17;
    settings.writeTimeoutSeconds = 23;
    OpenSession open(settings);
    TDMtablas& dm = open.dm;
    for (db::Connection* c : {&dm.ACCESS_CONNETION, &dm.ZOV_Connection, &dm.LIGA_CONNETION}) {
        EXPECT_EQ(c->settings().connectTimeoutSeconds, 4) << c->name().toStdString();
        EXPECT_EQ(c->settings().readTimeoutSeconds, 17) << c->name().toStdString();
        EXPECT_EQ(c->settings().writeTimeoutSeconds, 23) << c->name().toStdString();
    }
}
