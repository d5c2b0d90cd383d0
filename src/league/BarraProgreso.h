#pragma once

#include "publishing/Publishing.h"

#include <QProgressBar>

// The page's progress bar `Barra` as the logo uploads drive it.
class BarraProgreso : public reports::UploadProgress {
public:
    explicit BarraProgreso(QProgressBar* bar) : bar_(bar) {}
    void setVisible(bool visible) override { bar_->setVisible(visible); }
    void setMaximum(int maximum) override { bar_->setMaximum(maximum); }
    void setValue(int value) override { bar_->setValue(value); }

private:
    QProgressBar* bar_;
};
