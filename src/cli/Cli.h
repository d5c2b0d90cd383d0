#pragma once

#include "login/LeagueContext.h"

#include <QHash>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace ui {
class Ui;
}

namespace login {
class Session;
}

namespace cli {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

// The parsed command line: "--name value" options and the positional words (the command first).
struct Arguments {
    QHash<QString, QString> options;
    QStringList words;
    QString option(const QString& name, const QString& fallback = {}) const {
        return options.value(name, fallback);
    }
    bool has(const QString& name) const { return options.contains(name); }
};

// What a command gets: its arguments, the output streams, and the league session when it needs one.
struct Context {
    const Arguments& args;
    QTextStream& out;
    QTextStream& err;
    login::Session* session = nullptr; // logged in
    login::LeagueRef liga;             // the connected league (for commands that need one)
    ui::Ui* console = nullptr;         // messages to the error stream
    const login::LeagueContext& league() const { return *liga; }
};

struct Command {
    bool needsLeague = true;
    std::function<int(Context&)> run;
};

// Commands are registered by name ("info", "report", "stats", ...).
void registerCommand(const QString& name, Command command);

// Runs the tool on the arguments (without the program name). `in` feeds "config encrypt".
int run(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err);

} // namespace cli
