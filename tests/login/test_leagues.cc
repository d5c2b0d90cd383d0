#include "login/DataModulo.h"
#include "login/LeagueChoice.h"
#include "login/LoginCheck.h"
#include "login/Session.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CentralFixture.h"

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

    QStringList names(login::LeagueChoice& choice) {
        QStringList out;
        for (choice.QryLigas.first(); !choice.QryLigas.eof(); choice.QryLigas.next())
            out << choice.QryLigas.text("NombreLiga");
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
    ASSERT_EQ(login::entrar(dm, "7", "Secreta1"), login::Entrada::Aceptado);
    login::LeagueChoice choice(dm);
    EXPECT_EQ(choice.FormShow(), 4);
    EXPECT_EQ(names(choice), (QStringList{"Alfa Liga", "Beta Liga", "Beta Liga", "Gamma Liga"}));
    EXPECT_TRUE(scripted.messages().isEmpty());

    TDMtablas other(fixture->settings());
    ASSERT_EQ(login::entrar(other, "10", ""), login::Entrada::Aceptado);
    login::LeagueChoice none(other);
    EXPECT_EQ(none.FormShow(), 0);
    EXPECT_EQ(scripted.messages(), QStringList{"Este usuario no tiene Acceso a la Liga"});
    // Connecting with an empty list gives the connection messages, not a crash.
    EXPECT_FALSE(ui::guarded([&] { none.Btn_ConectarClick(); }));
    EXPECT_EQ(scripted.messages().last(), login::MsgErrorConectar);
}

TEST_F(LeaguesTest, DownServerGivesTwoMessagesThenAnotherLeagueConnects) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_TRUE(session.logIn("7", "Secreta1"));
    login::LeagueChoice& choice = session.leagues();
    choice.FormShow();

    ASSERT_TRUE(choice.selectLeague("T3"));
    EXPECT_FALSE(ui::guarded([&] { choice.Btn_ConectarClick(); }));
    EXPECT_EQ(scripted.messages(),
              QStringList{"Error al Conectar con la Base de Datos, revise Internet.!!!"});
    ASSERT_EQ(scripted.errors().size(), 1);
    EXPECT_FALSE(scripted.errors().first().isEmpty());
    EXPECT_FALSE(dm.LIGA_CONNETION.isConnected());
    EXPECT_EQ(choice.QryLigas.text("CodigoLiga"), "T3"); // the dialog stays on the same row
    EXPECT_THROW(session.context(), std::exception);

    ASSERT_TRUE(choice.selectLeague("T1"));
    EXPECT_TRUE(ui::guarded([&] { choice.Btn_ConectarClick(); }));
    const login::LeagueContext league = *session.context();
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
}

// A change of league given up after a failed attempt goes back to the league open before, central
// record and all: its code and innings are there for the reports.
TEST_F(LeaguesTest, GivingUpAChangeRestoresThePreviousLeague) {
    TDMtablas dm(fixture->settings());
    login::Session session(dm);
    ASSERT_TRUE(session.logIn("7", "Secreta1"));
    ASSERT_TRUE(session.connectLeague("T1"));
    const login::Session::Conexion previous = session.conexionActual();

    dm.LIGA_CONNETION.disconnect();
    ASSERT_TRUE(session.leagues().selectLeague("T3"));
    EXPECT_FALSE(ui::guarded([&] { session.leagues().Btn_ConectarClick(); }));
    dm.QryDatosLiga.close(); // what a failed attempt may leave behind

    session.restaurar(previous);
    const login::LeagueContext league = *session.context();
    EXPECT_EQ(league.codigoLiga, "T1");
    EXPECT_EQ(league.innings, 7);
    EXPECT_EQ(league.nombreLiga, "Beta Liga");
    EXPECT_TRUE(dm.LIGA_CONNETION.ping());
}
