/*
 * Links a job runner's signals to what the user sees. On started, it disables the key's controls,
 * sets the busy cursor and arms a one-second timer, and the timer shows the progress window only
 * if that job still runs. finished undoes this for its key. The window follows the most recently
 * started key in shown_, and its Cancelar button or closing the window cancels that job.
 */
#include "platform/ui/JobFeedback.h"

#include "platform/ui/Ui.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

void showJobsOnUi(jobs::JobRunner& runner) {
    runner.showWith([](const QString& text) { current().message(text); },
                    [](const QString& text) { current().error(text); });
}

JobFeedback::JobFeedback(jobs::JobRunner& runner, QWidget* window)
    : QObject(window), runner_(runner), dialog_(new QDialog(window)), step_(new QLabel),
      delay_(new QTimer(this)) {
    showJobsOnUi(runner);
    dialog_->setObjectName(QStringLiteral("JobProgress"));
    dialog_->setWindowTitle(QStringLiteral("Procesando..."));
    step_->setObjectName(QStringLiteral("LB_Paso"));
    step_->setMinimumWidth(320);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0); // steps of unknown length: a bar that moves says the work goes on
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("Btn_Cancelar"));
    auto* layout = new QVBoxLayout(dialog_);
    layout->addWidget(step_);
    layout->addWidget(bar);
    layout->addWidget(cancelar, 0, Qt::AlignRight);
    connect(cancelar, &QPushButton::clicked, this, [this] { runner_.cancel(shown_); });
    // Closing the window is "Cancelar" too.
    connect(dialog_, &QDialog::rejected, this, [this] { runner_.cancel(shown_); });

    delay_->setSingleShot(true);
    delay_->setInterval(ProgressDelayMs);
    connect(delay_, &QTimer::timeout, this, &JobFeedback::showProgress);
    connect(&runner_, &jobs::JobRunner::started, this, &JobFeedback::started);
    connect(&runner_, &jobs::JobRunner::finished, this, &JobFeedback::finished);
    // Step texts of other keys are ignored; only the shown job updates the label.
    connect(&runner_, &jobs::JobRunner::stepChanged, this, [this](const QString& key, const QString& text) {
        if (key == shown_)
            step_->setText(text);
    });
}

JobFeedback::~JobFeedback() {
    // Each setOverrideCursor pushes onto Qt's cursor stack, so every push still counted is popped
    // here.
    while (cursors_-- > 0)
        QApplication::restoreOverrideCursor();
}

void JobFeedback::setControls(const QString& key, const QList<QWidget*>& controls) {
    // Replaces the key's list. A QPointer becomes null when its widget is deleted, and started and
    // finished skip it.
    auto& kept = controls_[key];
    kept.clear();
    for (QWidget* w : controls)
        kept << w;
}

void JobFeedback::started(const QString& key) {
    ++cursors_;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    for (const QPointer<QWidget>& w : controls_.value(key))
        if (w)
            w->setEnabled(false);
    shown_ = key;
    step_->setText(runner_.step(key));
    // If the window is already up for another job, it switches to this key at once, with no new
    // delay.
    if (!dialog_->isVisible())
        delay_->start();
}

void JobFeedback::finished(const QString& key) {
    // The guard keeps the count from going below zero when finished arrives without a matching
    // started.
    if (cursors_ > 0) {
        --cursors_;
        QApplication::restoreOverrideCursor();
    }
    for (const QPointer<QWidget>& w : controls_.value(key))
        if (w)
            w->setEnabled(true);
    // Another key finishing leaves the window on the shown job.
    if (key == shown_) {
        delay_->stop();
        dialog_->hide();
        shown_.clear();
    }
}

void JobFeedback::showProgress() {
    // Fires ProgressDelayMs after the start. A job that finished in time has cleared shown_, so
    // jobs shorter than the delay never show the window.
    if (!shown_.isEmpty() && runner_.running(shown_))
        dialog_->show();
}

} // namespace ui
