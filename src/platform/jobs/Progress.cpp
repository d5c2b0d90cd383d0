#include "platform/jobs/Progress.h"

#include "platform/ui/Ui.h"

namespace jobs {

namespace {
Progress quiet;
thread_local Progress* active = nullptr;
} // namespace

void Progress::message(const QString& text) {
    ui::current().message(text);
}

Progress& current() {
    return active ? *active : quiet;
}

CurrentProgress::CurrentProgress(Progress& progress) : previous_(active) {
    active = &progress;
}

CurrentProgress::~CurrentProgress() {
    active = previous_;
}

} // namespace jobs
