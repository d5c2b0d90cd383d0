// The first start without a settings file: the "Configuracion" dialog writes it, then the login follows.
#include "app/Principal.h"
#include "app/Programa.h"
#include "catalog/Catalog.h"
#include "login/Configuracion.h"
#include "login/DataModulo.h"
#include "login/Ligas_CONECTAR.h"
#include "login/PassWordEntrada.h"
#include "login/Session.h"
#include "platform/config/Settings.h"
#include "support/CentralFixture.h"
#include "support/Modal.h"
#include "support/ScopedUi.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

// Drives pideConfiguracion with no settings file. The scripted Configuracion dialog is filled from
// the fixture's central server settings. The written file is then read back and used to start
// Programa through login and the league choice.
TEST(FirstStart, ConfiguracionWritesTheSettingsAndTheLoginFollows) {
    CentralFixture fixture;
    const config::Settings server = fixture.settings();
    // centralServer holds host and port joined by a colon. "db:3307" gives a colon at index 2,
    // host "db" and port 3307. The assertion requires a nonempty host before the colon.
    const qsizetype colon = server.centralServer.lastIndexOf(':');
    ASSERT_GT(colon, 0);
    ScopedUi scripted;
    // This is the queued answer for the folder picker that Btn_Carpeta opens; it comes back later
    // as backupFolder.
    scripted.fileNames << "/tmp/respaldos/";
    QTemporaryDir dir;
    // The config/kelmaro subfolders do not exist in the fresh temporary folder, so saving has to
    // create them.
    const QString path = dir.filePath("config/kelmaro/kelmaro.ini");

    bool seen = false;
    // The handler runs inside the dialog's modal loop, which pideConfiguracion starts below. That
    // is why the handler is registered first.
    const ModalWait configured = whenModal<TFrConfiguracion>([&](TFrConfiguracion* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Configuracion");
        // 3306 is MySQL's default port, which the empty dialog offers.
        EXPECT_EQ(d->Spin_Puerto->value(), 3306);
        EXPECT_EQ(d->Edt_Clave->echoMode(), QLineEdit::Password);
        d->Edt_Servidor->setText(server.centralServer.left(colon));
        d->Btn_Guardar->click(); // the rest missing: a message, nothing written, the dialog stays
        // The comparison with a one-element list proves that this save raised exactly one message.
        EXPECT_EQ(scripted.messages(), QStringList{"Indique la base de datos."});
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(d->isVisible());
        d->Spin_Puerto->setValue(server.centralServer.mid(colon + 1).toInt());
        d->Edt_BaseDeDatos->setText(server.centralDatabase);
        d->Edt_Usuario->setText(server.centralUser);
        d->Edt_Clave->setText(server.centralPassword);
        d->Edt_LlaveAES->setText(server.aesKey);
        d->Edt_Web->setText(server.webBaseUrl);
        // This takes "/tmp/respaldos/" from scripted.fileNames, and it must happen before the
        // final save for backupFolder to hold it.
        d->Btn_Carpeta->click();
        d->Btn_Guardar->click();
    });
    // The call returns true only once the dialog has saved the file; the handler's checks have run
    // by then.
    ASSERT_TRUE(pideConfiguracion(path));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(pideConfiguracion(path)); // now there: no dialog

    const QString keyFile = dir.filePath("config/kelmaro/kelmaro.key");
    // Masking both read bits and comparing with 0 requires that neither the group nor others can
    // read the key file.
    EXPECT_EQ(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    // These checks read the raw bytes: the password and the AES key must not appear as plain text
    // in the file.
    EXPECT_FALSE(text.contains(server.centralPassword.toUtf8()));
    EXPECT_FALSE(text.contains(server.aesKey.toUtf8()));
    const config::Settings written = config::loadSettings(path);
    EXPECT_EQ(written.centralServer, server.centralServer);
    EXPECT_EQ(written.backupFolder, "/tmp/respaldos/");

    // The program goes on with the file it wrote: login, league, header.
    Programa program(written);
    TFrmPrincipal& principal = program.principal;
    bool loginShown = false;
    // The handler runs when FormShow below opens the login; loginShown proves that it did.
    const ModalWait login = whenModal<TFrPassWordEntrada>([&](TFrPassWordEntrada* d) {
        loginShown = true;
        d->EditUserID->setText("7");
        d->EditClave->setText("Secreta1");
        d->BTn_Entrar->click();
    });
    // If no row reads "Beta Liga", the current index stays unchanged and Conectar is clicked
    // anyway. The header check below would then fail.
    const ModalWait leagues = whenModal<TFrLigas_CONECTAR>([](TFrLigas_CONECTAR* d) {
        auto* model = d->Grid_LIGAS->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == "Beta Liga")
                d->Grid_LIGAS->setCurrentIndex(model->index(r, 0));
        d->Btn_Conectar->click();
    });
    // FormShow runs the login and the league choice as modals through the two handlers above. All
    // checks after this line depend on both having finished.
    principal.FormShow();
    EXPECT_TRUE(loginShown);
    // "Si" is the login's grant of access, and Panel_Superior shows the chosen league's name.
    EXPECT_EQ(program.passwordEntrada.XpermiteAcceso, "Si");
    EXPECT_EQ(principal.Panel_Superior->text(), "Beta Liga");
    EXPECT_EQ(principal.LB_NombreUsuario->text(), "Usuario: Ana Perez");
    principal.FormClose();
}

// Cancel writes nothing; a key file left from an earlier install is replaced only when the user says so.
TEST(FirstStart, CancelAndALeftoverKey) {
    ScopedUi scripted;
    QTemporaryDir dir;
    const QString path = dir.filePath("kelmaro.ini");
    // Cancel returns false, and neither the ini nor the key file is created.
    const ModalWait cancelled =
        whenModal<TFrConfiguracion>([](TFrConfiguracion* d) { d->Btn_Cancelar->click(); });
    EXPECT_FALSE(pideConfiguracion(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(dir.filePath("kelmaro.key")));

    // This simulates a key file from an earlier install, left beside the ini path.
    QFile old(dir.filePath("kelmaro.key"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vieja\n");
    old.close();
    // Each Btn_Guardar click asks once about the leftover key: the first answer is no, the second
    // yes. This accounts for the two questions checked below.
    scripted.answers << false << true;
    const ModalWait replaced = whenModal<TFrConfiguracion>([&](TFrConfiguracion* d) {
        // Only these five fields are filled. Edt_Web and the folder stay as the dialog opened
        // them, and the second save still succeeds.
        for (QLineEdit* e :
             {d->Edt_Servidor, d->Edt_BaseDeDatos, d->Edt_Usuario, d->Edt_Clave, d->Edt_LlaveAES})
            e->setText("x");
        d->Btn_Guardar->click(); // "no": nothing written, the dialog stays
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(d->isVisible());
        d->Btn_Guardar->click(); // "yes"
    });
    ASSERT_TRUE(pideConfiguracion(path));
    EXPECT_EQ(
        scripted.texts(ui::ScriptedUi::Entry::Question),
        QStringList(2, "Ya existe el archivo " + dir.filePath("kelmaro.key") + ". ¿Desea reemplazarlo?"));
    // The value written is the dialog's "x", read back through loadSettings.
    EXPECT_EQ(config::loadSettings(path).centralDatabase, "x");
}
