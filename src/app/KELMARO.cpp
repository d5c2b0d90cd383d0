// The program's entry: settings, the forms (each created once, in order), the main window.
#include "app/Programa.h"
#include "app/Splash.h"
#include "app/Traducciones.h"
#include "login/Configuracion.h"
#include "platform/config/Settings.h"
#include "platform/config/Version.h"
#include "platform/jobs/Progress.h"
#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

// Returns 0 when pideConfiguracion declines, 1 when the settings file cannot be loaded, and
// otherwise the event loop's exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELMARO"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELMARO"));
    QApplication::setApplicationVersion(config::programVersion());

    instalarTraduccionesQt();

    QCommandLineParser args;
    args.addHelpOption();
    args.addVersionOption();
    args.addOption(
        {QStringLiteral("config"), QStringLiteral("Archivo de configuracion."), QStringLiteral("FILE")});
    // process() handles --help and --version itself and ends the program there, as it does on an
    // unknown option.
    args.process(app);

    ui::QtUi qtUi;
    ui::install(&qtUi);
    // The lambda holds qtUi by reference; qtUi lives until main returns, after the event loop
    // ends.
    jobs::Progress::setOutsideMessages([&qtUi](const QString& text) { qtUi.message(text); });

    const QString settingsPath = args.isSet(QStringLiteral("config")) ? args.value(QStringLiteral("config"))
                                                                      : config::defaultSettingsPath();
    if (!pideConfiguracion(settingsPath)) // first start: no settings file yet
        return 0;
    config::Settings settings;
    try {
        settings = config::loadSettings(settingsPath);
    } catch (const config::ConfigError& e) {
        // No window exists yet, so the box has no parent.
        QMessageBox::critical(nullptr, QStringLiteral("KELMARO"), e.text());
        return 1;
    }

    KelmaroSplash splash;
    splash.show();
    splash.progress(10);

    // Building Programa creates the forms; the splash's 10 and 90 bracket that work.
    Programa programa(settings);
    TFrmPrincipal& principal = programa.principal;
    splash.progress(90);

    // The window emits starting from FormShow, after it has been painted and before the login
    // dialog opens, so the splash stays up until then.
    QObject::connect(&principal, &TFrmPrincipal::starting, &splash, &QWidget::close);
    principal.showMaximized();
    const int rc = app.exec();
    // Runs after the event loop and before programa is destroyed. It cancels running jobs, drops
    // the logo fetch and disconnects the league.
    principal.FormClose();
    return rc;
}
