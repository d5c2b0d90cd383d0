// kelmaro-cli games-per-league --from YYYY-MM-DD --to YYYY-MM-DD --out FILE [--format pdf|text]: the report
// of the league dialog's "Reporte Juegos Subidos", for the logged-in user's leagues; no --league.
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "login/RepJuegosXLigas.h"
#include "login/Session.h"
#include "platform/ui/Ui.h"

namespace cli {

namespace {

// Every option this command accepts, including the global login options that parse also stores.
// Any other option is rejected.
const QStringList Options{"config", "user", "password-env", "from", "to", "out", "format"};

// Prints the problem and the usage line to the error stream and returns 2.
int usage(Context& c, const QString& problem) {
    c.err << "kelmaro-cli games-per-league: " << problem << Qt::endl
          << "uso: games-per-league --from AAAA-MM-DD --to AAAA-MM-DD --out ARCHIVO [--format pdf|text]"
          << Qt::endl;
    return Usage;
}

// Checks, in order: no extra words, no unknown options, two valid ISO dates, a period that
// problemaPeriodo accepts, a format of pdf or text, and a non-empty --out. Only then does it touch
// the leagues.
int gamesPerLeague(Context& c) {
    if (c.args.words.size() != 1)
        return usage(c, QStringLiteral("argumento de mas: ") + c.args.words.value(1));
    for (const QString& option : c.args.options.keys())
        if (!Options.contains(option))
            return usage(c, QStringLiteral("opcion desconocida: --") + option);
    const login::Periodo periodo{QDate::fromString(c.args.option("from"), Qt::ISODate),
                                 QDate::fromString(c.args.option("to"), Qt::ISODate)};
    if (!periodo.desde.isValid() || !periodo.hasta.isValid())
        return usage(c, QStringLiteral("--from y --to se escriben como AAAA-MM-DD"));
    if (const QString problem = login::problemaPeriodo(periodo); !problem.isEmpty())
        return usage(c, problem);
    const QString format = c.args.option("format", QStringLiteral("pdf"));
    if (format != QLatin1String("pdf") && format != QLatin1String("text"))
        return usage(c, QStringLiteral("--format es pdf o text"));
    if (c.args.option("out").isEmpty())
        return usage(c, QStringLiteral("falta --out ARCHIVO"));

    // With no leagues it prints the no-leagues message and returns 1, without writing a file.
    if (c.session->listar() == 0) {
        c.console->message(QString::fromUtf8(login::MsgSinLigas));
        return Failed;
    }
    // No document gives exit code 1.
    const std::optional<report::Document> pages = RepJuegosXLigas::run(*c.session, periodo);
    if (!pages)
        return Failed;
    // --format text writes the pages as text; pdf, the default, as PDF.
    return writePages(c, *pages, c.args.option("out"), format == QLatin1String("text")) ? Ok : Failed;
}

} // namespace

void registerGamesPerLeagueCommand() {
    registerCommand(QStringLiteral("games-per-league"), {false, gamesPerLeague});
}

} // namespace cli
