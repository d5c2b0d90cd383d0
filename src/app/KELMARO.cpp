// The program's entry: settings, the forms (each created once, in order), the main window.
#include "app/Principal.h"
#include "app/Splash.h"
#include "app/Traducciones.h"
#include "catalog/Catalog.h"
#include "login/Configuracion.h"
#include "login/DataModulo.h"
#include "login/Ligas_CONECTAR.h"
#include "login/PassWordEntrada.h"
#include "login/PideFechas.h"
#include "login/Session.h"
#include "platform/config/Settings.h"
#include "platform/config/Version.h"
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELMARO"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELMARO"));
    QApplication::setApplicationVersion(config::programVersion());

    instalarTraduccionesQt();
    catalog::registerReports();

    QCommandLineParser args;
    args.addHelpOption();
    args.addVersionOption();
    args.addOption(
        {QStringLiteral("config"), QStringLiteral("Archivo de configuracion."), QStringLiteral("FILE")});
    args.process(app);

    ui::QtUi qtUi;
    ui::install(&qtUi);

    const QString settingsPath = args.isSet(QStringLiteral("config")) ? args.value(QStringLiteral("config"))
                                                                      : config::defaultSettingsPath();
    if (!pideConfiguracion(settingsPath)) // first start: no settings file yet
        return 0;
    config::Settings settings;
    try {
        settings = config::loadSettings(settingsPath);
    } catch (const config::ConfigError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("KELMARO"), e.text());
        return 1;
    }

    KelmaroSplash splash;
    splash.show();
    splash.progress(10);

    TFrmPrincipal principal;
    FrmPrincipal = &principal;
    TDMtablas dataModule(settings);
    DMtablas = &dataModule;
    splash.progress(40);
    login::Session session(dataModule);
    TFrPassWordEntrada passwordEntrada(session, &principal);
    FrPassWordEntrada = &passwordEntrada;
    TFrLigas_CONECTAR ligas(session, &principal);
    FrLigas_CONECTAR = &ligas;
    TFrPideFechas pideFechas(session, &ligas);
    FrPideFechas = &pideFechas;
    ligas.setReporteJuegos([&pideFechas] { pideFechas.run(); });
    splash.progress(90);
    principal.setForms(&session, &passwordEntrada, &ligas);

    QObject::connect(&principal, &TFrmPrincipal::starting, &splash, &QWidget::close);
    principal.showMaximized();
    const int rc = app.exec();
    principal.FormClose();
    return rc;
}
