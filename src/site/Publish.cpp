/*
 * Writes a league site to a local folder or publishes it over FTP. Both build the site from the
 * database, the settings and the former manifest, and keep only the files whose content changed.
 * They place those files in name order, then the index, then the manifest. writeSite replaces each
 * file locally through QSaveFile; publishSite uploads each under a ".nuevo" name and then renames
 * them all.
 */
#include "site/Publish.h"

#include "platform/net/FtpUpload.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace site {

namespace {

// The order in which files go into place: the pages and feeds, then the index, then the manifest.
QStringList inPublishingOrder(QStringList files) {
    // The index and the manifest are taken out for the caller to add last; sorting gives the rest
    // a fixed order.
    files.removeAll(indexName);
    files.removeAll(manifestName);
    files.sort();
    return files;
}

[[noreturn]] void fail(const net::FtpResult& result) {
    throw PublishError(result.text());
}

} // namespace

QString remoteSiteFolder(const QString& codigoLiga, int categoria, const QString& serie) {
    return QStringLiteral("/httpdocs/ligas/%1/%2/").arg(codigoLiga, siteFolder(categoria, serie));
}

Published writeSite(const login::LeagueContext& league, const SiteInput& input, const QString& folder,
                    const QDateTime& now) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw PublishError(QStringLiteral("No se puede crear la carpeta %1.").arg(folder));
    // A missing or unreadable manifest is read as empty bytes.
    QFile old(dir.filePath(manifestName));
    const Manifest previous =
        Manifest::fromJson(old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray());
    old.close();

    const Site site = buildSite(readSite(league, input), siteOptions(league.settings), previous, now);
    Published done{dir.absolutePath(), {}, int(site.files.size())};
    const QStringList changed = changedFiles(site.files, previous);
    QStringList order = inPublishingOrder(changed);
    if (changed.contains(indexName))
        order << indexName;
    // The local manifest is always rewritten, even when nothing changed.
    order << manifestName;
    for (const QString& path : order) {
        QSaveFile file(dir.filePath(path));
        // QSaveFile replaces each file only at commit; a failure throws and leaves the files
        // written before it in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(site.files.at(path)) < 0 || !file.commit())
            throw PublishError(
                QStringLiteral("No se puede escribir %1: %2").arg(file.fileName(), file.errorString()));
        done.sent << path;
    }
    return done;
}

Published publishSite(const login::LeagueContext& league, const SiteInput& input,
                      reports::UploadProgress& progress, const QDateTime& now) {
    const SiteData data = readSite(league, input);
    const net::FtpAccount account = reports::publishingAccount(league.settings);
    const QString folder = remoteSiteFolder(league.codigoLiga, input.categoria, input.serie);

    QByteArray kept;
    bool found = false;
    // kept receives the manifest stored on the server, which is compared below to decide whether
    // it goes up again.
    net::FtpResult r = net::ftpDownload(account, folder, manifestName, &kept, &found);
    if (!r.ok())
        fail(r);
    const Manifest previous = Manifest::fromJson(kept);
    const Site site = buildSite(data, siteOptions(league.settings), previous, now);
    Published done{folder, {}, int(site.files.size())};

    const QStringList changed = changedFiles(site.files, previous);
    QStringList order = inPublishingOrder(changed);
    if (changed.contains(indexName))
        order << indexName;
    // The manifest goes up only when something in it changed: a run without changes stores nothing.
    if (site.files.at(manifestName) != kept)
        order << manifestName;
    // With nothing to send the server is not touched, and sent stays empty.
    if (order.isEmpty())
        return done;

    r = net::ftpMakeFolders(account, folder);
    if (!r.ok())
        fail(r);
    QTemporaryDir local;
    if (!local.isValid())
        throw PublishError(
            QStringLiteral("No se puede crear una carpeta temporal: %1").arg(local.errorString()));

    progress.setVisible(true);
    // Hides the progress on every exit, a throw included.
    const auto hide = qScopeGuard([&] { progress.setVisible(false); });
    progress.setMaximum(int(order.size()));
    progress.setValue(0);
    // Each file under a staging name beside the published one; nothing published changes yet.
    const QString staging = QStringLiteral(".nuevo");
    QStringList staged;
    QList<std::pair<QString, QString>> renames;
    for (const QString& path : order) {
        const QString file = local.filePath(path);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(site.files.at(path)) < 0)
            throw PublishError(QStringLiteral("No se puede escribir %1: %2").arg(file, out.errorString()));
        out.close();
        r = net::ftpUploadInBackground(account, {file, folder, path + staging});
        if (!r.ok()) {
            // A failed upload first removes the staged files sent so far, then throws.
            net::ftpRemoveQuietly(account, folder, staged);
            fail(r);
        }
        staged << path + staging;
        renames.push_back({path + staging, path});
        progress.setValue(int(staged.size()));
    }
    // All staged names are renamed in one call; sent is filled only after it succeeds.
    r = net::ftpRename(account, folder, renames);
    if (!r.ok())
        fail(r);
    done.sent = order;
    return done;
}

} // namespace site
