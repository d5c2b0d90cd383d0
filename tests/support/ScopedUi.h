#pragma once

#include "support/ScriptedUi.h"

// A scripted UI installed for the life of the object: the previous one comes back when the test ends,
// also when an assertion leaves the test early.
class ScopedUi : public ui::ScriptedUi {
public:
    ScopedUi() : previous_(ui::install(this)) {}
    ~ScopedUi() override { ui::install(previous_); }
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    ui::Ui* previous_;
};
