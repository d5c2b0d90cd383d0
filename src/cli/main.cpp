// kelmaro-cli: the program's commands without windows.
#include "cli/Cli.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    // Reports are laid out with real fonts, which need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir =
            QDir::tempPath() + QStringLiteral("/kelmaro-cli-") + qEnvironmentVariable("USER", "u");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toUtf8());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelmaro-cli"));
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    return cli::run(args, in, out, err);
}
