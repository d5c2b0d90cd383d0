#pragma once

#include "platform/db/Connection.h"
#include "platform/jobs/Progress.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

class QThread;

namespace jobs {

struct JobState;

// The id of connection on its server (CONNECTION_ID()).
qint64 serverId(db::Connection& connection);
// Stops the statement running on the connection with server id `id`, from a connection of its own made
// with settings (KILL QUERY). Quiet when nothing runs there any more.
void stopStatement(const db::ConnectionSettings& settings, qint64 id);

// The worker's side of a job: its own database connection and its progress. Lives and dies on the job's
// thread, like every Qt SQL object the work makes; only values go back to the window.
class Job : public Progress {
public:
    explicit Job(std::shared_ptr<JobState> state);
    ~Job() override;

    // Opened on first use with the job's settings. Its server id is kept, so that "Cancelar" can stop
    // the statement running on it (KILL QUERY from another connection); every later statement and any
    // commit of it throw Cancelled.
    db::Connection& connection();

    void step(const QString& text) override;
    bool cancelled() const override;
    void message(const QString& text) override;

private:
    std::shared_ptr<JobState> state_;
    std::unique_ptr<db::Connection> connection_;
};

// Runs long work off the window's thread, one job per key (a page) at a time: a newer job of a key
// cancels the one still running. The work runs on a thread of its own with a Job; it returns what to do
// with its result, which runs on the runner's thread unless the job was cancelled meanwhile. Failures
// (other than a cancel) come back as the error's text. The job's messages, and failures of a job started
// without its own handler, go to the sinks the window sets (showWith).
class JobRunner : public QObject {
    Q_OBJECT
public:
    using Deliver = std::function<void()>;
    using Work = std::function<Deliver(Job&)>;
    using Failed = std::function<void(const QString& error)>;
    using Sink = std::function<void(const QString& text)>;

    explicit JobRunner(QObject* parent = nullptr);
    // Cancels what runs and waits for it.
    ~JobRunner() override;

    // settings: of the job's own connection (see Job::connection).
    // Where the jobs' messages and failures are shown, on the runner's thread; unset: dropped.
    void showWith(Sink messages, Sink errors);
    void start(const QString& key, const db::ConnectionSettings& settings, Work work, Failed failed = {});
    void cancel(const QString& key);
    void cancelAll();
    bool running(const QString& key) const { return jobs_.contains(key); }
    bool busy() const { return !jobs_.isEmpty(); }
    QString step(const QString& key) const;
    // Threads still running: jobs' (cancelled ones' too, until their work has stopped) and cancels'.
    int threads() const { return int(threads_.size()); }
    // Cancels every job and waits until their threads are gone (closing the window, a league change).
    void cancelAndWait();

Q_SIGNALS:
    void started(const QString& key);
    void stepChanged(const QString& key, const QString& text);
    // The job of key ended: delivered, failed or cancelled.
    void finished(const QString& key);

private:
    struct Running {
        std::shared_ptr<JobState> state;
        QThread* thread = nullptr;
    };
    void ended(const QString& key, const std::shared_ptr<JobState>& state, const Deliver& deliver,
               const QString& error, const Failed& failed);

    Sink messages_;
    Sink errors_;
    QHash<QString, Running> jobs_;
    QList<QThread*> threads_; // workers and killers still running, cancelled jobs' too
};

} // namespace jobs
