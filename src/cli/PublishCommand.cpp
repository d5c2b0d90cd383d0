// kelmaro-cli --league CODE publish team-logo --team CODE FILE | publish league-logo FILE: the two uploads of
// the teams page, with the file given instead of chosen in a dialog. Their messages go to the error stream.
// publish site: see SiteCommand.cpp.
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "publishing/Publishing.h"

#include <QRegularExpression>

namespace cli {

namespace {

int usage(Context& c, const QString& problem) {
    c.err << "kelmaro-cli publish: " << problem << Qt::endl
          << "uso: publish team-logo --team CODIGO ARCHIVO | publish league-logo ARCHIVO" << Qt::endl;
    return Usage;
}

int publish(Context& c) {
    const QString what = c.args.words.value(1);
    if (what == QLatin1String("site"))
        return publishSiteCommand(c);
    if (c.args.words.size() != 3 ||
        (what != QLatin1String("team-logo") && what != QLatin1String("league-logo")))
        return usage(c, QStringLiteral("indique team-logo o league-logo y el archivo"));
    const QString file = c.args.words[2];
    reports::NoProgress bar;
    reports::UploadOutcome outcome;
    if (what == QLatin1String("team-logo")) {
        // The code names the file on the server: two digits, as the league's teams have.
        const QString team = c.args.option("team");
        if (!QRegularExpression(QStringLiteral("^\\d{2}$")).match(team).hasMatch())
            return usage(c, QStringLiteral("--team es el codigo del equipo, dos cifras (07)"));
        outcome = reports::SubirArchivoEQUIPO(c.league().settings, c.league().imagenesWEB, team, file, bar);
    } else {
        if (c.args.has("team"))
            return usage(c, QStringLiteral("league-logo no lleva --team"));
        outcome = reports::SubirArchivoLIGA(c.league().settings, c.league().codigoLiga, file, bar);
    }
    return outcome == reports::UploadOutcome::Uploaded ? Ok : Failed;
}

} // namespace

void registerPublishCommand() {
    registerCommand(QStringLiteral("publish"), {true, publish});
}

} // namespace cli
