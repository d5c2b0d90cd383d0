#pragma once

#include <QSplashScreen>

class QProgressBar;

// The start-up picture with a progress bar; it closes once the main window shows.
class KelmaroSplash : public QSplashScreen {
public:
    KelmaroSplash();
    void progress(int percent);

private:
    QProgressBar* bar_;
};
