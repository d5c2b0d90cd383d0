#pragma once

#include "platform/jobs/JobRunner.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;
class QLabel;
class QTimer;

namespace ui {

// Shows the runner's job messages and failures with the program's message boxes.
void showJobsOnUi(jobs::JobRunner& runner);

// What the user sees of a runner's jobs: the busy cursor at once, the controls of the job's key disabled
// until it ends, and, past about a second, a window with its step and "Cancelar", which cancels it.
class JobFeedback : public QObject {
    Q_OBJECT
public:
    static constexpr int ProgressDelayMs = 1000;

    JobFeedback(jobs::JobRunner& runner, QWidget* window);
    ~JobFeedback() override;

    // Disabled while a job of key runs.
    void setControls(const QString& key, const QList<QWidget*>& controls);

    // The progress window ("JobProgress"): its label "LB_Paso", its button "Btn_Cancelar".
    QDialog* progressWindow() const { return dialog_; }

private:
    void started(const QString& key);
    void finished(const QString& key);
    void showProgress();

    jobs::JobRunner& runner_;
    QHash<QString, QList<QPointer<QWidget>>> controls_;
    QDialog* dialog_;
    QLabel* step_;
    QTimer* delay_;
    QString shown_; // the key whose job the window shows (the latest started)
    int cursors_ = 0;
};

} // namespace ui
