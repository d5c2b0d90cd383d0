#pragma once

#include "login/LeagueContext.h"
#include "publishing/Publishing.h"
#include "site/Site.h"

#include <QDateTime>
#include <QStringList>
#include <stdexcept>

namespace site {

// A failure of the files or of the server while publishing; its text is the Spanish message the user sees.
class PublishError : public std::runtime_error {
public:
    explicit PublishError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// What one publishing did.
struct Published {
    QString folder;   // the local folder, or the site's folder in the publishing account
    QStringList sent; // the files written or stored, in order (the index and then the manifest last)
    int files = 0;    // the files of the site
};

// The site's folder in the publishing account: "/httpdocs/ligas/<league code>/<categoria>-<serie>/".
QString remoteSiteFolder(const QString& codigoLiga, int categoria, const QString& serie);

// Builds the site of a category and series and writes its files into the folder (created when missing),
// numbering the games' versions from the manifest a former run left there. Throws on a database error, a
// bad selection, PublishError for a file that cannot be written.
Published writeSite(const login::LeagueContext& league, const SiteInput& input, const QString& folder,
                    const QDateTime& now = QDateTime::currentDateTimeUtc());

// Builds the site and stores over the publishing account only the files whose content changed since the
// manifest kept on the server. Every changed file goes up under a name of its own first; only when all are
// up are they renamed into place, the index and then the manifest last, so a failure leaves the published
// site as it was. progress follows the files (maximum: the files to send). Throws on a database error or
// a bad selection (reports::SelectionError); a failure of the server throws PublishError with its text.
Published publishSite(const login::LeagueContext& league, const SiteInput& input,
                      reports::UploadProgress& progress,
                      const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace site
