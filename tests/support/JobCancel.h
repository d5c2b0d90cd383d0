#pragma once

#include "platform/ui/JobFeedback.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>

// Clicks "Cancelar" of the job window and turns the window's loop until every thread of the runner has
// ended. The milliseconds that took (printed for the record), or -1 when they had not ended after 10 s.
inline qint64 cancelAndWait(ui::JobFeedback& feedback, jobs::JobRunner& runner) {
    QElapsedTimer clock;
    clock.start();
    feedback.progressWindow()->findChild<QPushButton*>("Btn_Cancelar")->click();
    if (!QTest::qWaitFor([&] { return runner.threads() == 0; }, 10000))
        return -1;
    std::printf("cancelled in %lld ms\n", static_cast<long long>(clock.elapsed()));
    return clock.elapsed();
}
