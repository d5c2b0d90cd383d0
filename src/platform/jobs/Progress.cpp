/*
 * Tracks each thread's current Progress: CurrentProgress installs one for its lifetime and
 * restores the previous one, and current() falls back to a never-cancelled default whose messages
 * go to the program-wide sink.
 */
#include "platform/jobs/Progress.h"

#include <utility>

namespace jobs {

namespace {
Progress quiet;
thread_local Progress* active = nullptr;
Progress::Sink outside;
} // namespace

void Progress::message(const QString& text) {
    if (outside)
        outside(text);
}

Progress::Sink Progress::setOutsideMessages(Sink sink) {
    return std::exchange(outside, std::move(sink));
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
