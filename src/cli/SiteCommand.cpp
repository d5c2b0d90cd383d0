// kelmaro-cli --league CODE publish site --category N --series S [--out DIR]: the league's web site of a
// category and series, written to a folder or published over the publishing account.
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "site/Publish.h"

#include <QRegularExpression>

namespace cli {

int publishSiteCommand(Context& c) {
    bool categoryOk = false;
    const int category = c.args.option(QStringLiteral("category")).toInt(&categoryOk);
    static const QRegularExpression serie(QStringLiteral("^\\d{4}-\\d{2}$"));
    if (c.args.words.size() != 2 || !categoryOk || category <= 0 ||
        !serie.match(c.args.option(QStringLiteral("series"))).hasMatch() ||
        (c.args.has(QStringLiteral("out")) && c.args.option(QStringLiteral("out")).isEmpty())) {
        c.err << "uso: publish site --category N --series AAAA-NN [--out CARPETA]" << Qt::endl;
        return Usage;
    }
    const site::SiteInput input{category, c.args.option(QStringLiteral("series")), QDate::currentDate()};
    reports::NoProgress progress;
    const site::Published done = c.args.has(QStringLiteral("out"))
                                     ? site::writeSite(c.league(), input, c.args.option(QStringLiteral("out")))
                                     : site::publishSite(c.league(), input, progress);
    for (const QString& file : done.sent)
        c.out << file << Qt::endl;
    c.err << QStringLiteral("Sitio publicado en %1: %2 de %3 archivos enviados.")
                 .arg(done.folder)
                 .arg(done.sent.size())
                 .arg(done.files)
          << Qt::endl;
    return Ok;
}

} // namespace cli
