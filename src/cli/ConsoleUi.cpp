/*
 * Messages and errors both go to the error stream; errors also set errorShown.
 */
#include "cli/ConsoleUi.h"

namespace cli {

void ConsoleUi::message(const QString& text) {
    err_ << text << Qt::endl;
}

void ConsoleUi::error(const QString& text) {
    errorShown_ = true;
    err_ << text << Qt::endl;
}

} // namespace cli
