#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <functional>

namespace jobs {

// Thrown where a cancelled job stops; the runner drops its result. A database error, so that code which
// cleans up after a failed statement (and a destructor that lets only those pass) treats it alike.
class Cancelled : public db::DbError {
public:
    Cancelled() : db::DbError(QStringLiteral("Cancelado")) {}
};

// What long work tells whoever waits for it, and how it learns it should stop. Work reaches the one of
// its thread through current(): a job's on a worker thread, otherwise one that never stops and hands its
// messages to the sink the program set (kelmaro-cli, tests that call the work directly).
class Progress {
public:
    virtual ~Progress() = default;
    // The step under way, e.g. "Calculando lideres: HITS (3 de 14)".
    virtual void step(const QString& text) { (void)text; }
    virtual bool cancelled() const { return false; }
    // A message for the user, shown before the job's result (on the window's thread for a job).
    virtual void message(const QString& text);

    using Sink = std::function<void(const QString& text)>;
    // Where messages of work run outside a job go (the program's message box, the console); none: they
    // are dropped. Returns the previous sink.
    static Sink setOutsideMessages(Sink sink);

    // Throws Cancelled once the job is cancelled: call it between pieces of work.
    void checkCancelled() const {
        if (cancelled())
            throw Cancelled();
    }
};

// The progress of the work running on this thread.
Progress& current();

// Makes progress the current one of this thread while it lives.
class CurrentProgress {
public:
    explicit CurrentProgress(Progress& progress);
    ~CurrentProgress();
    CurrentProgress(const CurrentProgress&) = delete;
    CurrentProgress& operator=(const CurrentProgress&) = delete;

private:
    Progress* previous_;
};

} // namespace jobs
