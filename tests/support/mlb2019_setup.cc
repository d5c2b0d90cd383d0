// Loads the shared mlb2019 season once per test run (load) and drops it at the end (drop); ctest runs
// it as the setup and cleanup of the tests that read the season.
#include "support/LeagueFixture.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        if (what == QLatin1String("load"))
            loadSharedMlb2019();
        else if (what == QLatin1String("drop"))
            dropSharedMlb2019();
        else {
            std::fprintf(stderr, "uso: mlb2019_setup load|drop\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mlb2019_setup %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
