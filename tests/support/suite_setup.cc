// Run by ctest before and after the tests: sweep (the scratch databases of test programs that are no
// longer running), load (the shared mlb2019 season) and drop (it).
#include "support/LeagueFixture.h"
#include "support/Services.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        if (what == QLatin1String("sweep"))
            std::printf("%lld scratch databases swept\n", (long long)testsupport::sweepScratchDatabases());
        else if (what == QLatin1String("load"))
            loadSharedMlb2019();
        else if (what == QLatin1String("drop"))
            dropSharedMlb2019();
        else {
            std::fprintf(stderr, "uso: suite_setup sweep|load|drop\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "suite_setup %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
