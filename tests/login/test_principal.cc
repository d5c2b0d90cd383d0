/*
 * Drives the main window through its start, with the password and league dialogs answered by
 * timers that act on whichever modal of the right type is shown. It then checks the title, the
 * league name, the user label, the league logo on the change button, the connection timer and the
 * selected tab. After that it changes league, gives up a change with the close box while keeping
 * the league open before, and closes the window, which closes the league connection. Other tests
 * cover a web server that cannot supply logo or silhouette, and the focus rules and Enter keys of
 * the password dialog.
 */
#include "app/Principal.h"
#include "login/DataModulo.h"
#include "login/Ligas_CONECTAR.h"
#include "login/PassWordEntrada.h"
#include "platform/db/QueryModel.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CentralFixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Acts on the next modal dialog of type T once it is shown.
template <class T> void whenModal(std::function<void(T*)> act) {
    // The caller is blocked inside the modal's own event loop, so a timer polled every 20 ms looks
    // for the dialog; stopping it before act keeps act to one call even if act opens another
    // modal.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            timer->stop();
            // deleteLater because the timer is still inside its own timeout signal.
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

void pickLeague(TFrLigas_CONECTAR* dialog, const QString& name) {
    auto* model = dialog->Grid_LIGAS->model();
    // Every matching row becomes current, so with repeated names the last one wins; with no match
    // the current row is kept and that one is connected.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == name)
            dialog->Grid_LIGAS->setCurrentIndex(model->index(r, 0));
    dialog->Btn_Conectar->click();
}

QRgb iconCentre(QToolButton* button) {
    // The centre pixel of the 16 by 16 icon is enough to tell a solid-coloured logo apart.
    const QImage image = button->icon().pixmap(16, 16).toImage();
    return image.pixel(8, 8);
}

struct Program {
    // Members are built in declaration order, so principal exists before dm and the dialogs that
    // are given it; setForms hands the data module and both dialogs to the window.
    explicit Program(const config::Settings& s) : dm(s), login(dm, &principal), leagues(dm, &principal) {
        principal.setForms(&dm, &login, &leagues);
    }
    TFrmPrincipal principal;
    TDMtablas dm;
    TFrPassWordEntrada login;
    TFrLigas_CONECTAR leagues;
};
} // namespace

TEST(Principal, StartSequenceAndLeagueChange) {
    CentralFixture fixture;
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    Program program(fixture.settings());
    TFrmPrincipal& w = program.principal;
    EXPECT_EQ(w.windowTitle(), "KELMARO");
    EXPECT_EQ(w.Panel_Superior->text(), "NOMBRE DE LA LIGA");
    EXPECT_EQ(w.TabPage_Principal->tabPosition(), QTabWidget::West);

    int opened = 0;
    // Counts leagueOpened so each league opening can be checked to happen exactly once.
    QObject::connect(&w, &TFrmPrincipal::leagueOpened, [&] { ++opened; });
    // Both answers are queued before FormShow, which opens the password dialog and then the league
    // dialog; each timer waits for its own dialog type.
    whenModal<TFrPassWordEntrada>([](TFrPassWordEntrada* d) {
        d->EditUserID->setText("7");
        d->EditClave->setText("Secreta1");
        d->BTn_Entrar->click();
    });
    whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) { pickLeague(d, "Beta Liga"); });
    w.FormShow();

    EXPECT_EQ(w.Panel_Superior->text(), "Beta Liga");
    EXPECT_EQ(w.LB_NombreUsuario->text(), "Usuario: Ana Perez");
    EXPECT_EQ(w.XimagenesWEB, "/imagenes/beta/");
    EXPECT_EQ(QColor(iconCentre(w.Btn_CambiaLiga)), QColor(Qt::red)); // the league's own logo
    EXPECT_TRUE(program.dm.Timer_Conexion.isActive());
    EXPECT_EQ(w.TabPage_Principal->currentWidget(), w.Tab_Estructura);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(scripted.log.isEmpty());

    // Change to a league without a logo: the silhouette, the new name, the same user.
    w.TabPage_Principal->setCurrentWidget(w.Tab_Jugadores);
    whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) { pickLeague(d, "Alfa Liga"); });
    w.Btn_CambiaLiga->click();
    EXPECT_EQ(w.Panel_Superior->text(), "Alfa Liga");
    EXPECT_EQ(w.LB_NombreUsuario->text(), "Usuario: Ana Perez");
    EXPECT_EQ(program.dm.QryDatosLiga.text("Codigo"), "T2");
    // Alfa Liga has no logo, so the icon must match the silhouette file pixel by pixel, both
    // converted to RGB32 so a difference in image format does not count.
    const QImage silhouette(testsupport::services().webRoot + "/imagenes/FotoSilueta.png");
    ASSERT_FALSE(silhouette.isNull());
    const QIcon icon = w.Btn_CambiaLiga->icon();
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    EXPECT_EQ(icon.availableSizes().first(), silhouette.size());
    EXPECT_EQ(icon.pixmap(silhouette.size()).toImage().convertToFormat(QImage::Format_RGB32),
              silhouette.convertToFormat(QImage::Format_RGB32));
    // The Jugadores tab chosen before the change gives way to Estructura once the new league
    // opens.
    EXPECT_EQ(w.TabPage_Principal->currentWidget(), w.Tab_Estructura);
    EXPECT_EQ(opened, 2);

    // Closing the dialog with its close box keeps the previous league, connected again.
    whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) { d->close(); });
    // The closed dialog connects nothing new: the name stays Alfa Liga and its connection answers
    // again.
    w.Btn_CambiaLiga->click();
    EXPECT_EQ(w.Panel_Superior->text(), "Alfa Liga");
    EXPECT_TRUE(program.dm.LIGA_CONNETION.ping());
    EXPECT_FALSE(scripted.ending);

    w.close();
    // Closing the main window disconnects the league.
    EXPECT_FALSE(program.dm.LIGA_CONNETION.isConnected());
    ui::install(previous);
}

TEST(Principal, NoLogoNorSilhouetteEndsTheStart) {
    CentralFixture fixture;
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    config::Settings s = fixture.settings();
    // With the web base on a closed server neither logo nor silhouette can be fetched, so the
    // start gives one message and sets ending.
    s.webBaseUrl = "http://" + closedServer();
    Program program(s);
    whenModal<TFrPassWordEntrada>([](TFrPassWordEntrada* d) {
        d->EditUserID->setText("7");
        d->EditClave->setText("Secreta1");
        d->BTn_Entrar->click();
    });
    whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) { pickLeague(d, "Beta Liga"); });
    program.principal.FormShow();
    EXPECT_EQ(scripted.messages(), QStringList{"Servidor No disponible para conexion.!!!"});
    EXPECT_TRUE(scripted.ending);
    ui::install(previous);
}

TEST(Principal, LoginDialogFocusRulesAndEnter) {
    CentralFixture fixture;
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    TDMtablas dm(fixture.settings());
    TFrPassWordEntrada dialog(dm);
    dialog.show();
    // The dialog must be the active window for the key clicks and focus changes to reach its
    // boxes.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.EditClave->maxLength(), 30);
    EXPECT_EQ(dialog.EditClave->echoMode(), QLineEdit::Password);

    QTest::keyClicks(dialog.EditUserID, "7");
    dialog.EditClave->setFocus();
    QTest::keyClicks(dialog.EditClave, "Secret");
    dialog.EditUserID->setFocus(); // leaving and coming back empties the user box
    EXPECT_EQ(dialog.EditUserID->text(), "");
    QTest::keyClicks(dialog.EditUserID, "7");
    dialog.EditClave->setFocus(); // a password cannot be corrected in place
    EXPECT_EQ(dialog.EditClave->text(), "");

    QTest::keyClicks(dialog.EditClave, "mala");
    // Return in the password box submits; a wrong password gives the message, empties the user box
    // and leaves XpermiteAcceso at No.
    QTest::keyClick(dialog.EditClave, Qt::Key_Return);
    EXPECT_EQ(scripted.messages(), QStringList{"Uusario o Clave incorrectos.!!"});
    EXPECT_EQ(dialog.EditUserID->text(), "");
    EXPECT_EQ(dialog.XpermiteAcceso, "No");

    QTest::keyClicks(dialog.EditUserID, "7");
    dialog.EditClave->setFocus();
    QTest::keyClicks(dialog.EditClave, "Secreta1");
    // Key_Enter submits as well; on success XpermiteAcceso is Si and the dialog is accepted.
    QTest::keyClick(dialog.EditClave, Qt::Key_Enter);
    EXPECT_EQ(dialog.XpermiteAcceso, "Si");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ui::install(previous);
}
