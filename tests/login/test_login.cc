/*
 * Checks login::entrar against a central test database that every test in the suite shares. It
 * covers which user code and password pairs are accepted or refused and with which message. It
 * also checks that an accepted user stays the current row of the verification query, that a
 * blocked user is greeted and the program is told to end, and that an unreachable central server
 * is an error rather than a refusal. SetUp installs a scripted UI and TearDown puts back the
 * previous one, so each test reads only its own messages, errors and ending flag.
 */
#include "login/DataModulo.h"
#include "login/LoginCheck.h"
#include "support/CentralFixture.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
class LoginTest : public ::testing::Test {
protected:
    // One fixture serves every test of the suite; TearDownTestSuite deletes it and resets the
    // pointer, so no test may keep it past the suite.
    static void SetUpTestSuite() { fixture = new CentralFixture; }
    static void TearDownTestSuite() {
        delete fixture;
        fixture = nullptr;
    }
    // install returns the UI that was in place, and TearDown reinstalls it so later tests do not
    // write into this test's scripted UI.
    void SetUp() override { previous = ui::install(&scripted); }
    void TearDown() override { ui::install(previous); }

    static CentralFixture* fixture;
    ui::ScriptedUi scripted;
    ui::Ui* previous = nullptr;
};
CentralFixture* LoginTest::fixture = nullptr;
} // namespace

TEST_F(LoginTest, StrictCodeAndPasswordRules) {
    struct Case {
        const char* user;
        const char* password;
        login::Entrada expected;
        const char* message;
    };
    // Each case gives the code, the password, the expected result and the one message expected, or
    // nullptr for none; a leading zero or space, another case or a trailing space each make the
    // pair a refusal.
    const Case cases[] = {
        {"7", "Secreta1", login::Entrada::Aceptado, nullptr},
        {"07", "Secreta1", login::Entrada::Rechazado, login::MsgClaveIncorrecta}, // the database matches 07
        {" 7", "Secreta1", login::Entrada::Rechazado, login::MsgClaveIncorrecta},
        {"7", "secreta1", login::Entrada::Rechazado, login::MsgClaveIncorrecta},  // case
        {"7", "Secreta1 ", login::Entrada::Rechazado, login::MsgClaveIncorrecta}, // trailing space
        {"7", "", login::Entrada::Rechazado, login::MsgClaveIncorrecta},
        {"10", "", login::Entrada::Aceptado, nullptr},                            // stored empty password
        {"99", "Secreta1", login::Entrada::Rechazado, login::MsgClaveIncorrecta}, // unknown code
        {"9", "Nueve", login::Entrada::Rechazado, login::MsgClaveIncorrecta},     // level without a row
        {"8", "mala", login::Entrada::Rechazado, login::MsgClaveIncorrecta},      // blocked, wrong password
        {"", "Secreta1", login::Entrada::UsuarioVacio, login::MsgUsuarioVacio},
        {"7' OR '1'='1", "x' OR '1'='1", login::Entrada::Rechazado, login::MsgClaveIncorrecta},
    };
    for (const Case& c : cases) {
        // A fresh data module for each case and a cleared log, so no state or message of one
        // attempt is seen by the next.
        TDMtablas dm(fixture->settings());
        scripted.clear();
        EXPECT_EQ(login::entrar(dm, c.user, c.password), c.expected) << c.user << " / " << c.password;
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(scripted.messages(), expected) << c.user << " / " << c.password;
        // None of these cases may end the program, the blocked user's wrong password included.
        EXPECT_FALSE(scripted.ending) << c.user;
    }
}

TEST_F(LoginTest, GrantedUserStaysTheCurrentRecord) {
    TDMtablas dm(fixture->settings());
    ASSERT_EQ(login::entrar(dm, "7", "Secreta1"), login::Entrada::Aceptado);
    // After acceptance the query stays on the user's row, so name, type and ID can be read
    // straight from it.
    EXPECT_EQ(dm.QryVerificaUsuario.text("nombre"), "Ana Perez");
    EXPECT_EQ(dm.QryVerificaUsuario.text("TipoDeUsuario"), "Administrador");
    EXPECT_EQ(dm.QryVerificaUsuario.asInt("UserID"), 7);
    // The key is a bound parameter, never part of the text.
    EXPECT_FALSE(dm.QryVerificaUsuario.sqlText().contains(fixture->aesKey));
}

TEST_F(LoginTest, BlockedUserIsGreetedAndTheProgramEnds) {
    TDMtablas dm(fixture->settings());
    // Code 8 with the password bloq is the blocked user: one greeting with the name, ending set,
    // and the central connection left closed.
    EXPECT_EQ(login::entrar(dm, "8", "bloq"), login::Entrada::Bloqueado);
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_EQ(scripted.messages().first(),
              "HOLA.!!! Bruno Diaz , Disculpanos... por el momento no es posible el acceso al Sistema, Favor "
              "Comunicarse con LA ADMINISTRACION !!!");
    EXPECT_TRUE(scripted.ending);
    EXPECT_FALSE(dm.ACCESS_CONNETION.isConnected());
}

TEST_F(LoginTest, UnreachableCentralServerIsAnErrorNotARefusal) {
    config::Settings s = fixture->settings();
    s.centralServer = closedServer();
    TDMtablas dm(s);
    // guarded reports failure here, with exactly one error and no refusal message.
    EXPECT_FALSE(ui::guarded([&] { login::entrar(dm, "7", "Secreta1"); }));
    EXPECT_EQ(scripted.errors().size(), 1);
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_FALSE(scripted.ending);
}
