#include "cli/Cli.h"

#include "cli/Commands.h"
#include "cli/ConsoleUi.h"
#include "cli/Session.h"
#include "platform/config/Secrets.h"
#include "platform/config/Settings.h"
#include "platform/ui/Ui.h"

#include <QMap>
#include <memory>

namespace cli {

namespace {

const char* const UsageText =
    "usage:\n"
    "  kelmaro-cli [--config FILE] --user CODE --password-env VAR leagues\n"
    "  kelmaro-cli [--config FILE] --user CODE --password-env VAR --league CODE COMMAND [OPTIONS]\n"
    "      info\n"
    "      report NAME [selection] --out FILE [--format pdf|text]\n"
    "  kelmaro-cli config new-key FILE\n"
    "  kelmaro-cli config encrypt --key-file FILE   (reads the value on standard input)\n";

// Options that take no value.
const QStringList Flags{};

QMap<QString, Command>& registry() {
    static QMap<QString, Command> commands;
    return commands;
}

bool parse(const QStringList& arguments, Arguments& parsed, QTextStream& err) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1String("--"))) {
            const QString name = a.mid(2);
            if (name.isEmpty()) {
                err << "kelmaro-cli: opcion vacia" << Qt::endl;
                return false;
            }
            if (Flags.contains(name)) {
                parsed.options.insert(name, QStringLiteral("1"));
                continue;
            }
            if (i + 1 >= arguments.size()) {
                err << "kelmaro-cli: falta el valor de --" << name << Qt::endl;
                return false;
            }
            parsed.options.insert(name, arguments[++i]);
        } else {
            parsed.words << a;
        }
    }
    return true;
}

int usage(QTextStream& err) {
    err << UsageText;
    return Usage;
}

int configCommand(const Arguments& args, QTextStream& in, QTextStream& out, QTextStream& err) {
    const QString sub = args.words.value(1);
    try {
        if (sub == QLatin1String("new-key") && args.words.size() == 3) {
            config::secrets::writeKeyFile(args.words[2], config::secrets::newKey());
            return Ok;
        }
        if (sub == QLatin1String("encrypt") && args.has(QStringLiteral("key-file")) &&
            args.words.size() == 2) {
            const QByteArray key = config::secrets::readKeyFile(args.option(QStringLiteral("key-file")));
            QString value = in.readAll();
            if (value.endsWith('\n'))
                value.chop(1);
            if (value.endsWith('\r'))
                value.chop(1);
            out << config::secrets::encrypt(value, key) << Qt::endl;
            return Ok;
        }
    } catch (const config::ConfigError& e) {
        err << e.text() << Qt::endl;
        return Failed;
    }
    return usage(err);
}

int leaguesCommand(Session& session, QTextStream& out) {
    if (!session.listLeagues())
        return Failed;
    db::Query& q = session.leagues().QryLigas;
    for (q.first(); !q.eof(); q.next())
        out << q.text(QStringLiteral("NombreLiga")) << Qt::endl;
    return Ok;
}

int infoCommand(Context& c) {
    const login::Encabezado e = login::encabezado(c.session->leagues(), c.session->dm());
    c.out << e.nombreLiga << Qt::endl << e.usuario << Qt::endl;
    return Ok;
}

// The commands of the subsystems, each in its own file (see Commands.h).
void registerBuiltins() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCommand(QStringLiteral("info"), {true, infoCommand});
    registerStatsCommand();
    registerReportCommand();
    registerCompetitionReports();
}

} // namespace

void registerCommand(const QString& name, Command command) {
    registry().insert(name, std::move(command));
}

int run(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err) {
    Arguments args;
    if (!parse(arguments, args, err) || args.words.isEmpty())
        return usage(err);
    const QString command = args.words.first();
    if (command == QLatin1String("config"))
        return configCommand(args, in, out, err);

    registerBuiltins();
    const bool isLeagues = command == QLatin1String("leagues");
    if (!isLeagues && !registry().contains(command)) {
        err << "kelmaro-cli: orden desconocida: " << command << Qt::endl;
        return usage(err);
    }
    const Command cmd = isLeagues ? Command{false, {}} : registry().value(command);
    if (!args.has(QStringLiteral("user")) || !args.has(QStringLiteral("password-env")) ||
        (cmd.needsLeague && !args.has(QStringLiteral("league"))))
        return usage(err);

    ConsoleUi console(err);
    ui::Ui* previous = ui::install(&console);
    struct Restore {
        ui::Ui* previous;
        ~Restore() { ui::install(previous); }
    } restore{previous};

    const QString passwordVar = args.option(QStringLiteral("password-env"));
    if (!qEnvironmentVariableIsSet(passwordVar.toLocal8Bit().constData())) {
        err << "kelmaro-cli: la variable de entorno " << passwordVar << " no esta definida" << Qt::endl;
        return Usage;
    }
    const QString password = qEnvironmentVariable(passwordVar.toLocal8Bit().constData());

    std::unique_ptr<Session> session;
    int rc = Failed;
    const bool ok = ui::guarded([&] {
        const config::Settings settings =
            config::loadSettings(args.option(QStringLiteral("config"), config::defaultSettingsPath()));
        session = std::make_unique<Session>(settings);
        if (!session->logIn(args.option(QStringLiteral("user")), password))
            return;
        if (isLeagues) {
            rc = leaguesCommand(*session, out);
            return;
        }
        if (cmd.needsLeague && !session->connectLeague(args.option(QStringLiteral("league"))))
            return;
        Context context{args, out, err, session.get()};
        rc = cmd.run(context);
    });
    out.flush();
    err.flush();
    return ok ? rc : Failed;
}

} // namespace cli
