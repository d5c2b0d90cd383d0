// gtest entry with a QApplication, so widgets, fonts and painters work under the offscreen platform.
#include "support/Services.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen is used only when no platform is set, so an explicit choice wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // When unset, a per-user temporary folder with owner-only permissions is used in its place.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + "/kelmaro-xdg-" + qEnvironmentVariable("USER", "u");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toUtf8());
    }
    // The environment must be set before QApplication, which picks the platform when it is built.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // Scratch databases are dropped after all tests, and the test result is still returned.
    testsupport::dropScratchDatabases();
    return rc;
}
