#pragma once

namespace db {

// Marks a unit of work on the user-interface thread (a report being prepared) during which timers must not
// touch the connections: waiting for a picture runs a nested event loop that still delivers them.
class WorkInProgress {
public:
    WorkInProgress() { ++depth(); }
    ~WorkInProgress() { --depth(); }
    WorkInProgress(const WorkInProgress&) = delete;
    WorkInProgress& operator=(const WorkInProgress&) = delete;

    static bool active() { return depth() > 0; }

private:
    // Per thread: a job's work on its own thread and connection holds no timer of the window off.
    static int& depth() {
        thread_local int d = 0;
        return d;
    }
};

} // namespace db
