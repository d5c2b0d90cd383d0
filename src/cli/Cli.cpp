/*
 * Runs the kelmaro-cli command line: parse splits the arguments into options and words, and run
 * chooses a path from them. The version, help, config and report --list paths need no login or
 * settings file. Every other command is looked up in a registry filled by registerBuiltins, and
 * its required options are checked. The tool then installs a console UI, reads the password from
 * the environment and loads the settings. Inside ui::guarded it builds the data module and
 * session, logs in, connects the --league league when the command needs one, and runs the command.
 * Exit codes are 0, 1 or 2.
 */
#include "cli/Cli.h"

#include "catalog/Catalog.h"
#include "cli/Commands.h"
#include "cli/ConsoleUi.h"
#include "login/Session.h"
#include "platform/config/Secrets.h"
#include "platform/config/Settings.h"
#include "platform/config/Version.h"
#include "platform/jobs/Progress.h"
#include "platform/ui/Ui.h"

#include <QFileInfo>
#include <QMap>
#include <memory>

namespace cli {

namespace {

// Goes to the error stream, returning 2, on every usage error, and to the output stream, returning
// 0, for --help.
const char* const UsageText =
    "uso:\n"
    "  kelmaro-cli [--config ARCHIVO] --user CODIGO --password-env VARIABLE leagues\n"
    "      las ligas del usuario: codigo, tabulador, nombre\n"
    "  kelmaro-cli [--config ARCHIVO] --user CODIGO --password-env VARIABLE --league CODIGO ORDEN "
    "[OPCIONES]\n"
    "      info                                     la liga y el usuario, como los muestra la ventana\n"
    "      stats batting|pitching --category N (--series S | --year A) [--format text|csv]\n"
    "      export-stats --category N (--series S | --year A) --format pdf|xls|xlsx --out-dir CARPETA\n"
    "                                               bateo y picheo con los nombres que ofrece la ventana\n"
    "      backup --dir CARPETA [--format xls|xlsx] cada tabla de la liga en CARPETA/<liga>/\n"
    "      report NOMBRE [seleccion] --out ARCHIVO [--format pdf|text]\n"
    "          seleccion: --category N  --series AAAA-NN | --year AAAA  --division N  --game N\n"
    "                     --date AAAA-MM-DD  --team CODIGO  --order numbers|surnames  --top N\n"
    "      player CODIGO [--from AAAA-MM-DD] [--to AAAA-MM-DD] [--format text|csv]\n"
    "          la ficha del jugador y su bateo juego a juego (por omision, los ultimos 30 dias)\n"
    "      calendar --category N --series AAAA-NN [--format text|csv]\n"
    "                                               los juegos de la serie, como los muestra el calendario\n"
    "      series next                              el codigo y la descripcion de la proxima serie del año\n"
    "      series new --category N --type CODIGO [--description TEXTO] [--dedicated TEXTO]\n"
    "                                               crea la proxima serie del año\n"
    "      publish team-logo --team CODIGO ARCHIVO    sube el logo del equipo (JPG) al servidor web\n"
    "      publish league-logo ARCHIVO                 sube el logo de la liga (PNG) al servidor web\n"
    "      publish site --category N --series AAAA-NN [--out CARPETA]\n"
    "          publica posiciones, lideres, resultados y calendario (paginas y .ics) en el sitio web;\n"
    "          con --out los escribe en CARPETA y no sube nada\n"
    "  kelmaro-cli [--config ARCHIVO] --user CODIGO --password-env VARIABLE games-per-league\n"
    "      --from AAAA-MM-DD --to AAAA-MM-DD --out ARCHIVO [--format pdf|text]\n"
    "      los juegos subidos a cada liga del usuario en el periodo, con sus montos\n"
    "  kelmaro-cli report --list\n"
    "      cada reporte, tabulador, las opciones de seleccion que necesita (sin usuario ni liga)\n"
    "  kelmaro-cli config init [ARCHIVO] --server SERVIDOR:PUERTO --database BASE --user USUARIO\n"
    "      --password-env VARIABLE --aes-key-env VARIABLE [--web URL] [--ftp SERVIDOR:PUERTO\n"
    "      --ftp-user USUARIO --ftp-password-env VARIABLE] [--backup-dir CARPETA] [--force]\n"
    "      escribe el archivo de configuracion (por omision ~/.config/kelmaro/kelmaro.ini) con las\n"
    "      claves cifradas bajo una llave nueva a su lado (.key, modo 0600); --force reemplaza uno "
    "existente\n"
    "  kelmaro-cli config new-key ARCHIVO\n"
    "  kelmaro-cli config encrypt --key-file ARCHIVO   (lee el valor de la entrada estandar)\n"
    "  kelmaro-cli --help | --version\n"
    "La clave del usuario se toma de la variable de entorno que nombra --password-env; las de config init,\n"
    "de las que nombran --password-env, --aes-key-env y --ftp-password-env.\n"
    "Salida: 0 bien, 1 error (con el mensaje del programa), 2 uso incorrecto.\n";

// Options that take no value.
const QStringList Flags{QStringLiteral("help"), QStringLiteral("version"), QStringLiteral("force"),
                        QStringLiteral("list")};

// A function-local static, so the map exists before the first registerCommand call whatever the
// order of static initialisation.
QMap<QString, Command>& registry() {
    static QMap<QString, Command> commands;
    return commands;
}

// A token starting with "--" is an option: a name in Flags is stored as "1", and any other name
// takes the next token as its value even if that token starts with "--". Everything else is a
// positional word. Example: ["--user", "ana", "leagues"] gives options {user: ana} and words
// [leagues]. A repeated option keeps its last value, and a bare "--" or a missing last value
// fails.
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

// Returns Usage, so callers can write "return usage(err)".
int usage(QTextStream& err) {
    err << UsageText;
    return Usage;
}

// The value of the environment variable an option names; false (with the message) when it is not set.
bool fromEnvironment(const Arguments& args, const QString& option, QString& value, QTextStream& err) {
    // The variable name comes from the option's value, converted to local 8-bit for the char-based
    // environment calls. A variable that is set to an empty value still counts as set.
    const QByteArray name = args.option(option).toLocal8Bit();
    if (!qEnvironmentVariableIsSet(name.constData())) {
        err << "kelmaro-cli: la variable de entorno " << args.option(option) << " no esta definida"
            << Qt::endl;
        return false;
    }
    value = qEnvironmentVariable(name.constData());
    return true;
}

// A server written host or host:port, the port a number from 1 to 65535.
bool validServer(const QString& server) {
    // The last colon separates the port. "db" passes with no port. ":5432" fails because the colon
    // is first. "db:" fails because the empty port does not parse. "db:70000" fails on range.
    const qsizetype colon = server.lastIndexOf(':');
    if (server.isEmpty() || colon == 0)
        return false;
    if (colon < 0)
        return true;
    bool ok = false;
    const int port = server.mid(colon + 1).toInt(&ok);
    return ok && port > 0 && port < 65536;
}

// config init: a settings file from the options, the secrets taken from environment variables (never
// from the command line, which other users may read).
int configInit(const Arguments& args, QTextStream& out, QTextStream& err) {
    // Each of these options must be present with a non-empty value.
    for (const char* required : {"server", "database", "user", "password-env", "aes-key-env"})
        if (args.option(QLatin1String(required)).isEmpty())
            return usage(err);
    // Words are "config", "init" and an optional path, so there are at most three. --ftp and
    // --ftp-user must be given together, and --ftp-password-env only with --ftp.
    if (args.words.size() > 3 || args.has(QStringLiteral("ftp")) != args.has(QStringLiteral("ftp-user")) ||
        (args.has(QStringLiteral("ftp-password-env")) && !args.has(QStringLiteral("ftp"))))
        return usage(err);
    config::Settings s;
    s.centralServer = args.option(QStringLiteral("server"));
    s.ftpServer = args.option(QStringLiteral("ftp"));
    // An empty FTP server is skipped; only given servers are checked.
    for (const QString& server : {s.centralServer, s.ftpServer})
        if (!server.isEmpty() && !validServer(server)) {
            err << "kelmaro-cli: servidor no valido (SERVIDOR o SERVIDOR:PUERTO): " << server << Qt::endl;
            return Usage;
        }
    s.centralDatabase = args.option(QStringLiteral("database"));
    s.centralUser = args.option(QStringLiteral("user"));
    // Short-circuits at the first unset variable, so only one message is printed. The FTP password
    // is read only when its option was given.
    if (!fromEnvironment(args, QStringLiteral("password-env"), s.centralPassword, err) ||
        !fromEnvironment(args, QStringLiteral("aes-key-env"), s.aesKey, err) ||
        (args.has(QStringLiteral("ftp-password-env")) &&
         !fromEnvironment(args, QStringLiteral("ftp-password-env"), s.ftpPassword, err)))
        return Usage;
    s.webBaseUrl = args.option(QStringLiteral("web"));
    s.ftpUser = args.option(QStringLiteral("ftp-user"));
    s.backupFolder = args.option(QStringLiteral("backup-dir"));
    // The third word, when given, is the target file; otherwise the user's default settings path.
    const QString path = args.words.size() == 3 ? args.words[2] : config::userSettingsPath();
    const bool replace = args.has(QStringLiteral("force"));
    // Both the settings file and its key file are checked, so without --force neither one is
    // overwritten.
    for (const QString& existing : {path, config::keyFileBeside(path)})
        if (!replace && QFileInfo::exists(existing)) {
            err << "El archivo " << existing << " ya existe; use --force para reemplazarlo." << Qt::endl;
            return Failed;
        }
    // Runs inside configCommand's try, so a ConfigError thrown here becomes exit code 1.
    config::writeSettings(path, s, replace);
    out << "Archivo de configuracion escrito: " << QFileInfo(path).absoluteFilePath() << Qt::endl;
    return Ok;
}

// Any subcommand or argument shape that matches no branch falls through to the usage text.
int configCommand(const Arguments& args, QTextStream& in, QTextStream& out, QTextStream& err) {
    const QString sub = args.words.value(1);
    try {
        if (sub == QLatin1String("init"))
            return configInit(args, out, err);
        if (sub == QLatin1String("new-key") && args.words.size() == 3) {
            config::secrets::writeKeyFile(args.words[2], config::secrets::newKey());
            return Ok;
        }
        if (sub == QLatin1String("encrypt") && args.has(QStringLiteral("key-file")) &&
            args.words.size() == 2) {
            const QByteArray key = config::secrets::readKeyFile(args.option(QStringLiteral("key-file")));
            // Reads all of standard input and strips one trailing "\n" and then one "\r". So
            // "abc\r\n" becomes "abc", but "abc\n\n" keeps one newline.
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

// The league of --league, connected; null after saying why, as the league dialog does.
login::LeagueRef conectarLiga(login::Session& session, const QString& codigo, ui::Ui& console) {
    // A count of zero leagues gives the no-leagues message and null. A connection failure prints
    // its message and is rethrown, so the caller's guard still sees it.
    if (session.listar() == 0) {
        console.message(QString::fromUtf8(login::MsgSinLigas));
        return nullptr;
    }
    try {
        login::LeagueRef liga = session.conectar(codigo);
        if (!liga)
            console.message(QString::fromUtf8(login::MsgSinLigas));
        return liga;
    } catch (const login::ConexionFallida&) {
        console.message(QString::fromUtf8(login::MsgErrorConectar));
        throw;
    }
}

// The leagues in the league dialog's order: the code --league takes, a tab, the name.
int leaguesCommand(login::Session& session, QTextStream& out, ui::Ui& console) {
    // Walks QryLigas from its first row to eof, one line per league.
    if (session.listar() == 0) {
        console.message(QString::fromUtf8(login::MsgSinLigas));
        return Failed;
    }
    db::Query& q = session.leagues().QryLigas;
    for (q.first(); !q.eof(); q.next())
        out << q.text(QStringLiteral("CodigoLiga")) << '\t' << q.text(QStringLiteral("NombreLiga"))
            << Qt::endl;
    return Ok;
}

// Two lines: the league name, then the session's user.
int infoCommand(Context& c) {
    c.out << c.league().nombreLiga << Qt::endl << c.session->usuario() << Qt::endl;
    return Ok;
}

// The commands of the subsystems, each in its own file (see Commands.h).
void registerBuiltins() {
    // The static flag makes repeated runs in one process register nothing twice. Catalog reports
    // are registered after the commands.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCommand(QStringLiteral("info"), {true, infoCommand});
    registerStatsCommand();
    registerReportCommand();
    registerPlayerCommand();
    registerScheduleCommands();
    registerGamesPerLeagueCommand();
    registerPublishCommand();
    registerExportCommands();
    catalog::registerReports();
}

} // namespace

// QMap::insert replaces an earlier command of the same name.
void registerCommand(const QString& name, Command command) {
    registry().insert(name, std::move(command));
}

// Handles --version, then --help, then the missing-command check, in that order, so "--version
// --help" prints only the version.
int run(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err) {
    Arguments args;
    if (!parse(arguments, args, err))
        return usage(err);
    if (args.has(QStringLiteral("version"))) {
        out << "kelmaro-cli " << config::programVersion() << Qt::endl;
        return Ok;
    }
    if (args.has(QStringLiteral("help"))) {
        out << UsageText;
        out.flush();
        return Ok;
    }
    if (args.words.isEmpty())
        return usage(err);
    const QString command = args.words.first();
    // config is handled before any login, settings or registry lookup.
    if (command == QLatin1String("config"))
        return configCommand(args, in, out, err);
    // Handled here, before the user and password checks, so listing needs no credentials.
    if (command == QLatin1String("report") && args.has(QStringLiteral("list"))) {
        const int rc = listReports(out);
        out.flush();
        return rc;
    }

    registerBuiltins();
    // "leagues" is not in the registry; it gets a Command with needsLeague false and no run
    // function, and is dispatched separately inside the guard.
    const bool isLeagues = command == QLatin1String("leagues");
    if (!isLeagues && !registry().contains(command)) {
        err << "kelmaro-cli: orden desconocida: " << command << Qt::endl;
        return usage(err);
    }
    const Command cmd = isLeagues ? Command{false, {}} : registry().value(command);
    // --user and --password-env are always required; --league only when the command needs a
    // league.
    if (!args.has(QStringLiteral("user")) || !args.has(QStringLiteral("password-env")) ||
        (cmd.needsLeague && !args.has(QStringLiteral("league"))))
        return usage(err);

    // The console UI and the progress message sink stay installed until the Restore object's
    // destructor puts the previous ones back, on every return path below.
    ConsoleUi console(err);
    ui::Ui* previous = ui::install(&console);
    jobs::Progress::Sink previousMessages =
        jobs::Progress::setOutsideMessages([&console](const QString& text) { console.message(text); });
    struct Restore {
        ui::Ui* previous;
        jobs::Progress::Sink messages;
        ~Restore() {
            jobs::Progress::setOutsideMessages(std::move(messages));
            ui::install(previous);
        }
    } restore{previous, std::move(previousMessages)};

    QString password;
    if (!fromEnvironment(args, QStringLiteral("password-env"), password, err))
        return Usage;

    // A missing or unusable settings file says which file and how to make one.
    const QString settingsPath = args.option(QStringLiteral("config"), config::defaultSettingsPath());
    config::Settings settings;
    try {
        settings = config::loadSettings(settingsPath);
    } catch (const config::ConfigError& e) {
        err << e.text() << Qt::endl
            << "Para crear el archivo de configuracion " << settingsPath << ": kelmaro-cli config init "
            << settingsPath
            << " --server SERVIDOR:PUERTO --database BASE --user USUARIO --password-env VARIABLE "
               "--aes-key-env VARIABLE [--force]"
            << Qt::endl;
        return Failed;
    }

    // Declared outside the lambda so both outlive it. Session is declared after dm, so it is
    // destroyed first; it is built from *dm.
    std::unique_ptr<TDMtablas> dm;
    std::unique_ptr<login::Session> session;
    // Starts as Failed, so a rejected login or an unconnected league, both of which return without
    // setting rc, exit with 1.
    int rc = Failed;
    const bool ok = ui::guarded([&] {
        dm = std::make_unique<TDMtablas>(settings);
        session = std::make_unique<login::Session>(*dm);
        const login::Ingreso ingreso = session->entrar(args.option(QStringLiteral("user")), password);
        // A rejected login only prints the session's message; rc stays Failed.
        if (ingreso.entrada != login::Entrada::Aceptado) {
            console.message(ingreso.mensaje);
            return;
        }
        if (isLeagues) {
            rc = leaguesCommand(*session, out, console);
            return;
        }
        // The league is left empty here and is filled only for commands that need one.
        Context context{args, out, err, session.get(), {}, &console};
        if (cmd.needsLeague) {
            context.liga = conectarLiga(*session, args.option(QStringLiteral("league")), console);
            if (!context.liga)
                return;
        }
        rc = cmd.run(context);
    });
    out.flush();
    err.flush();
    // A failure caught by ui::guarded gives 1 whatever rc holds.
    return ok ? rc : Failed;
}

} // namespace cli
