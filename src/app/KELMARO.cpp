// The program's entry: settings, the forms (each created once, in order), the main window.
#include "app/Programa.h"
#include "app/Splash.h"
#include "app/Traducciones.h"
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELMARO"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELMARO"));

    instalarTraduccionesQt();

    QCommandLineParser args;
    args.addHelpOption();
    args.addOption(
        {QStringLiteral("config"), QStringLiteral("Archivo de configuracion."), QStringLiteral("FILE")});
    args.process(app);

    ui::QtUi qtUi;
    ui::install(&qtUi);

    config::Settings settings;
    try {
        settings =
            config::loadSettings(args.isSet(QStringLiteral("config")) ? args.value(QStringLiteral("config"))
                                                                      : config::defaultSettingsPath());
    } catch (const config::ConfigError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("KELMARO"), e.text());
        return 1;
    }

    KelmaroSplash splash;
    splash.show();
    splash.progress(10);

    Programa programa(settings);
    TFrmPrincipal& principal = programa.principal;
    splash.progress(90);

    QObject::connect(&principal, &TFrmPrincipal::starting, &splash, &QWidget::close);
    principal.showMaximized();
    const int rc = app.exec();
    principal.FormClose();
    return rc;
}
