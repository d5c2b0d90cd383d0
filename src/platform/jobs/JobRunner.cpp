#include "platform/jobs/JobRunner.h"

#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

#include <QMutex>
#include <QThread>
#include <atomic>

namespace jobs {

// What a job's thread and the runner share.
struct JobState {
    std::atomic<bool> cancelled{false};
    std::atomic<qint64> connectionId{0}; // the job's connection on the server; 0 before it connects
    db::ConnectionSettings settings;
    std::function<void(const QString&)> showStep; // posts to the runner's thread
    QMutex mutex;                                 // guards what follows
    QString step;
    QStringList messages;
};

qint64 serverId(db::Connection& connection) {
    db::Query id(QStringLiteral("ConnectionId"));
    id.setConnection(&connection);
    id.setSql(QStringLiteral("SELECT CONNECTION_ID() AS Id"));
    id.open();
    return id.value(QStringLiteral("Id")).toLongLong();
}

void stopStatement(const db::ConnectionSettings& settings, qint64 id) {
    try {
        db::Connection killer(QStringLiteral("Cancelar"));
        killer.setSettings(settings);
        killer.connect();
        db::Query kill(QStringLiteral("KillQuery"));
        kill.setConnection(&killer);
        kill.setSql(QStringLiteral("KILL QUERY %1").arg(id)); // a number read from the server
        kill.exec();
    } catch (const std::exception&) {
        // The statement ended on its own, or the server is gone: either way nothing runs any more.
    }
}

namespace {

// stopStatement on a thread of its own: neither the window nor the job waits for it.
QThread* killQuery(const db::ConnectionSettings& settings, qint64 id) {
    return QThread::create([settings, id] { stopStatement(settings, id); });
}

} // namespace

Job::Job(std::shared_ptr<JobState> state) : state_(std::move(state)) {}

Job::~Job() = default;

db::Connection& Job::connection() {
    if (!connection_) {
        checkCancelled();
        auto c = std::make_unique<db::Connection>(QStringLiteral("Trabajo"));
        c->setSettings(state_->settings);
        c->connect();
        state_->connectionId = serverId(*c);
        c->setInterruptionPoint([this] { checkCancelled(); });
        connection_ = std::move(c);
        // A cancel that came before the id was known could not stop anything: stop here.
        checkCancelled();
    }
    return *connection_;
}

void Job::step(const QString& text) {
    {
        const QMutexLocker lock(&state_->mutex);
        state_->step = text;
    }
    state_->showStep(text);
}

bool Job::cancelled() const {
    return state_->cancelled;
}

void Job::message(const QString& text) {
    const QMutexLocker lock(&state_->mutex);
    state_->messages << text;
}

JobRunner::JobRunner(QObject* parent) : QObject(parent) {}

JobRunner::~JobRunner() {
    cancelAndWait();
    // Their own finished calls, still queued, go with this object.
    qDeleteAll(threads_);
}

void JobRunner::showWith(Sink messages, Sink errors) {
    messages_ = std::move(messages);
    errors_ = std::move(errors);
}

void JobRunner::start(const QString& key, const db::ConnectionSettings& settings, Work work, Failed failed) {
    cancel(key);
    auto state = std::make_shared<JobState>();
    state->settings = settings;
    std::weak_ptr<JobState> weak = state;
    state->showStep = [this, key, weak](const QString& text) {
        QMetaObject::invokeMethod(
            this,
            [this, key, weak, text] {
                const auto s = weak.lock();
                if (s && jobs_.contains(key) && jobs_.value(key).state == s)
                    Q_EMIT stepChanged(key, text);
            },
            Qt::QueuedConnection);
    };
    QThread* thread = QThread::create([this, key, state, work = std::move(work), failed = std::move(failed)] {
        Deliver deliver;
        QString error;
        {
            Job job(state);
            const CurrentProgress current(job);
            try {
                deliver = work(job);
            } catch (const std::exception& e) {
                error = ui::errorText(e);
            } catch (...) {
                error = QStringLiteral("Error desconocido.");
            }
        } // the job's connection closes here, on its own thread
        QMetaObject::invokeMethod(
            this, [this, key, state, deliver, error, failed] { ended(key, state, deliver, error, failed); },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, this, [this, thread] {
        threads_.removeOne(thread);
        thread->deleteLater();
    });
    threads_ << thread;
    jobs_.insert(key, {state, thread});
    Q_EMIT started(key);
    thread->start();
}

void JobRunner::ended(const QString& key, const std::shared_ptr<JobState>& state, const Deliver& deliver,
                      const QString& error, const Failed& failed) {
    if (state->cancelled)
        return; // cancel() has let the key go already
    jobs_.remove(key);
    Q_EMIT finished(key);
    QStringList messages;
    {
        const QMutexLocker lock(&state->mutex);
        messages = state->messages;
    }
    if (messages_)
        for (const QString& m : messages)
            messages_(m);
    if (!error.isEmpty()) {
        if (failed)
            failed(error);
        else if (errors_)
            errors_(error);
    } else if (deliver) {
        ui::guarded(deliver);
    }
}

void JobRunner::cancel(const QString& which) {
    // A copy: the caller's string may be one that a slot of finished() changes (JobFeedback's shown_).
    const QString key = which;
    const auto it = jobs_.find(key);
    if (it == jobs_.end())
        return;
    const std::shared_ptr<JobState> state = it->state;
    jobs_.erase(it);
    state->cancelled = true;
    if (const qint64 id = state->connectionId; id > 0) {
        QThread* killer = killQuery(state->settings, id);
        connect(killer, &QThread::finished, this, [this, killer] {
            threads_.removeOne(killer);
            killer->deleteLater();
        });
        threads_ << killer;
        killer->start();
    }
    Q_EMIT finished(key);
}

void JobRunner::cancelAll() {
    for (const QString& key : jobs_.keys())
        cancel(key);
}

QString JobRunner::step(const QString& key) const {
    const auto it = jobs_.find(key);
    if (it == jobs_.end())
        return {};
    const QMutexLocker lock(&it->state->mutex);
    return it->state->step;
}

void JobRunner::cancelAndWait() {
    cancelAll();
    for (QThread* t : std::as_const(threads_))
        t->wait();
}

} // namespace jobs
