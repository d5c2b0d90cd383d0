#include "login/DataModulo.h"
#include "login/LoginCheck.h"
#include "login/Session.h"
#include "support/CentralFixture.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
class LeaguesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new CentralFixture; }
    static void TearDownTestSuite() {
        delete fixture;
        fixture = nullptr;
    }
    void SetUp() override { previous = ui::install(&scripted); }
    void TearDown() override { ui::install(previous); }

    QStringList names(login::Session& session) {
        db::Query& ligas = session.leagues().QryLigas;
        QStringList out;
        for (ligas.first(); !ligas.eof(); ligas.next())
            out << ligas.text("NombreLiga");
        return out;
    }

    static CentralFixture* fixture;
    ui::ScriptedUi scripted;
    ui::Ui* previous = nullptr;
};
CentralFixture* LeaguesTest::fixture = nullptr;
} // namespace

TEST_F(LeaguesTest, ListIsAlphabeticalWithRepeatsAndWithoutMissingLeagues) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_EQ(session.entrar("7", "Secreta1"), login::Entrada::Aceptado);
    EXPECT_EQ(session.listar(), 4);
    EXPECT_EQ(names(session), (QStringList{"Alfa Liga", "Beta Liga", "Beta Liga", "Gamma Liga"}));
    EXPECT_TRUE(scripted.messages().isEmpty());

    TDMtablas other(fixture->settings());
    login::Session none(other);
    ASSERT_EQ(none.entrar("10", ""), login::Entrada::Aceptado);
    EXPECT_EQ(none.listar(), 0);
    EXPECT_EQ(scripted.messages(), QStringList{"Este usuario no tiene Acceso a la Liga"});
    // Connecting a league the user does not have says so again, and connects nothing.
    EXPECT_EQ(none.conectar("T1"), nullptr);
    EXPECT_EQ(scripted.messages().last(), login::MsgSinLigas);
    EXPECT_FALSE(other.LIGA_CONNETION.isConnected());
    EXPECT_TRUE(scripted.errors().isEmpty());
}

TEST_F(LeaguesTest, DownServerGivesTwoMessagesThenAnotherLeagueConnects) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_EQ(session.entrar("7", "Secreta1"), login::Entrada::Aceptado);
    session.listar();

    EXPECT_FALSE(ui::guarded([&] { session.conectar("T3"); }));
    EXPECT_EQ(scripted.messages(),
              QStringList{"Error al Conectar con la Base de Datos, revise Internet.!!!"});
    ASSERT_EQ(scripted.errors().size(), 1);
    EXPECT_FALSE(scripted.errors().first().isEmpty());
    EXPECT_FALSE(dm.LIGA_CONNETION.isConnected());
    EXPECT_EQ(session.leagues().QryLigas.text("CodigoLiga"), "T3"); // the dialog stays on the same row
    EXPECT_THROW(session.context(), std::exception);

    const login::LeagueRef connected = session.conectar("T1");
    ASSERT_TRUE(connected);
    EXPECT_EQ(session.context(), connected);
    const login::LeagueContext& league = *connected;
    EXPECT_EQ(league.connection, &dm.LIGA_CONNETION);
    EXPECT_EQ(league.codigoLiga, "T1");
    EXPECT_EQ(league.innings, 7);
    EXPECT_EQ(league.nombreLiga, "Beta Liga");
    EXPECT_EQ(league.imagenesWEB, "/imagenes/beta/");
    EXPECT_EQ(session.usuario(), "Usuario: Ana Perez");
    db::Query inLeague;
    inLeague.setConnection(league.connection);
    inLeague.setSql("Select Iniciales from Ligas_Liga");
    inLeague.open();
    EXPECT_EQ(inLeague.text("Iniciales"), "ABC");
    // The league server's password is never part of what is shown.
    EXPECT_FALSE(scripted.errors().first().contains(testsupport::services().dbPassword));

    // The context holds what was read as the league connected: moving in the list changes nothing of it.
    ASSERT_TRUE(session.leagues().selectLeague("T2"));
    EXPECT_EQ(session.context()->nombreLiga, "Beta Liga");
    EXPECT_EQ(session.context()->imagenesWEB, "/imagenes/beta/");
    // Its connection parameters open a connection of a job's own to the same league.
    const std::unique_ptr<db::Connection> own = league.abrirConexion("job");
    db::Query inOwn;
    inOwn.setConnection(own.get());
    inOwn.setSql("Select Iniciales from Ligas_Liga");
    inOwn.open();
    EXPECT_EQ(inOwn.text("Iniciales"), "ABC");
}

// A change of league given up after a failed attempt goes back to the league open before, central
// record and all: its code and innings are there for the reports.
TEST_F(LeaguesTest, GivingUpAChangeRestoresThePreviousLeague) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_EQ(session.entrar("7", "Secreta1"), login::Entrada::Aceptado);
    const login::LeagueRef previous = session.listarYConectar("T1");
    ASSERT_TRUE(previous);

    dm.LIGA_CONNETION.disconnect();
    EXPECT_FALSE(ui::guarded([&] { session.conectar("T3"); }));
    dm.QryDatosLiga.close(); // what a failed attempt may leave behind

    session.restaurar(previous);
    const login::LeagueContext& league = *session.context();
    EXPECT_EQ(league.codigoLiga, "T1");
    EXPECT_EQ(league.innings, 7);
    EXPECT_EQ(league.nombreLiga, "Beta Liga");
    EXPECT_EQ(dm.QryDatosLiga.text("Codigo"), "T1");
    EXPECT_TRUE(dm.LIGA_CONNETION.ping());
}
