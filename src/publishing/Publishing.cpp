/*
 * Publishes a team or league logo to the web server's document root over FTP. Each upload is
 * described by an Operation, which holds its size limit, its picture kind and its remote name, and
 * upload() runs the same steps for both kinds. These steps are: open the file, take its size in
 * KiB, read its first bytes, refuse it if it is too large or of the wrong kind, and only then send
 * it in the background while the bar follows the KiB sent. Every outcome is reported through
 * ui::current() before the function returns.
 */
#include "publishing/Publishing.h"

#include "platform/config/Settings.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <chrono>
#include <climits>
#include <functional>

namespace reports {

namespace {

// The web server's document root in the publishing account.
const QString remoteRoot = QStringLiteral("/httpdocs/");

// What differs between the two uploads.
struct Operation {
    // Compared with the file size rounded down to whole KiB, so 52223 bytes (50.99 KiB) passes a
    // limit of 50.
    int limitKib;
    QString sizeMessage;
    // Tests the file's first bytes, the ones upload() reads into `head`.
    bool (*rightKind)(const QByteArray& head);
    QString kindMessage;
    // Ends up under remoteRoot, and remoteName is the file's name on the server.
    QString remoteFolder;
    QString remoteName;
    QString success;
};

bool isPng(const QByteArray& head) {
    // The eight-byte PNG signature; a file shorter than eight bytes never matches.
    return head.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
}

bool isJpeg(const QByteArray& head) {
    // The three bytes every JPEG file starts with.
    return head.startsWith(QByteArrayLiteral("\xff\xd8\xff"));
}

// Keeps Barra in step with the work and hides it however the work ends.
class BarShown {
public:
    // Shown as soon as the work starts. The destructor hides the bar on every return path and also
    // when an exception leaves the scope.
    explicit BarShown(UploadProgress& bar) : bar_(bar) { bar_.setVisible(true); }
    ~BarShown() { bar_.setVisible(false); }
    BarShown(const BarShown&) = delete;
    BarShown& operator=(const BarShown&) = delete;

private:
    UploadProgress& bar_;
};

UploadOutcome upload(const config::Settings& settings, const Operation& op, const QString& path,
                     UploadProgress& barra) {
    ui::Ui& ui = ui::current();
    // Made before the first early return, so every refusal and failure below also hides the bar.
    const BarShown shown(barra);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui.error(QStringLiteral("No se puede abrir el archivo %1.\n%2").arg(path, file.errorString()));
        return UploadOutcome::Failed;
    }
    const qint64 kib = file.size() / 1024;
    // The maximum is in KiB and is clamped so that a huge file cannot overflow int.
    barra.setMaximum(int(qMin<qint64>(kib, INT_MAX)));
    // Eight bytes cover both signatures checked; the handle is then closed, since the upload is
    // given the path rather than this handle.
    const QByteArray head = file.read(8);
    file.close();
    // The check is strictly greater, so a file of exactly the limit in KiB is sent.
    if (kib > op.limitKib) {
        ui.message(op.sizeMessage);
        return UploadOutcome::Refused;
    }
    // The reports decode each picture strictly as its kind: anything else would show as the silhouette.
    if (!op.rightKind(head)) {
        ui.message(op.kindMessage);
        return UploadOutcome::Refused;
    }

    // The result is used on the next line, so the call ends only when the transfer has, and the
    // lambda's reference to `barra` stays valid throughout.
    const net::FtpResult result = net::ftpUploadInBackground(
        publishingAccount(settings), {path, op.remoteFolder, op.remoteName}, [&](qint64 sent, qint64) {
            // Converts bytes to KiB so that the value matches the maximum set above.
            barra.setValue(int(qMin<qint64>(sent / 1024, INT_MAX)));
            return true;
        });
    if (!result.ok()) {
        ui.error(result.text());
        return UploadOutcome::Failed;
    }
    ui.message(op.success);
    return UploadOutcome::Uploaded;
}

UploadOutcome pickAndUpload(const QString& filter, const std::function<UploadOutcome(const QString&)>& run) {
    // No folder is given, so under QtUi the dialog starts in the last folder the user chose.
    const QString file = ui::current().openFileName(QStringLiteral("Abrir"), QString(), filter);
    if (file.isEmpty()) {
        ui::current().message(QStringLiteral("Operacion cancelada."));
        return UploadOutcome::Cancelled;
    }
    return run(file);
}

// A logo needs a team to be named after; an empty grid has none.
bool teamChosen(const QString& codigoEquipo) {
    // Trimmed, so a code made only of spaces counts as no team.
    if (!codigoEquipo.trimmed().isEmpty())
        return true;
    ui::current().message(QStringLiteral("Seleccione primero un equipo."));
    return false;
}

} // namespace

net::FtpAccount publishingAccount(const config::Settings& settings) {
    net::FtpAccount account = net::ftpAccount(settings.ftpServer, settings.ftpUser, settings.ftpPassword);
    account.passive = settings.ftpPassive;
    // Compared case-sensitively: "required" gives Required and "off" gives Off. Anything else,
    // including an empty value or "OFF", gives Try.
    account.tls = settings.ftpTls == QLatin1String("required") ? net::FtpAccount::Tls::Required
                  : settings.ftpTls == QLatin1String("off")    ? net::FtpAccount::Tls::Off
                                                               : net::FtpAccount::Tls::Try;
    account.connectTimeout = std::chrono::milliseconds(settings.ftpConnectTimeoutMs);
    account.stallTimeout = std::chrono::milliseconds(settings.ftpStallTimeoutMs);
    return account;
}

UploadOutcome SubirArchivoEQUIPO(const config::Settings& settings, const QString& imagenesWEB,
                                 const QString& codigoEquipo, const QString& file, UploadProgress& barra) {
    // Also checked here, so a caller that already has a file is still refused when no team is
    // selected.
    if (!teamChosen(codigoEquipo))
        return UploadOutcome::Refused;
    QString folder = imagenesWEB;
    // Leading slashes are dropped so that remoteRoot's own slash is not doubled: "/imagenes/EQ/"
    // becomes "/httpdocs/imagenes/EQ/".
    while (folder.startsWith('/'))
        folder.remove(0, 1);
    const Operation op{50,
                       QStringLiteral("La Foto no debe ser mayor de 50KB"),
                       isJpeg,
                       QStringLiteral("El archivo elegido no es una imagen JPEG: el logo del equipo debe ser "
                                      "un archivo .JPG."),
                       remoteRoot + folder,
                       codigoEquipo + QStringLiteral(".jpg"),
                       QStringLiteral("Logo subido con Exito.!!!")};
    return upload(settings, op, file, barra);
}

UploadOutcome SubirArchivoLIGA(const config::Settings& settings, const QString& codigoLiga,
                               const QString& file, UploadProgress& barra) {
    // Used both as the remote file name and inside the success message.
    const QString name = codigoLiga + QStringLiteral(".png");
    const Operation op{75,
                       QStringLiteral("La Foto no debe ser mayor de 75KB"),
                       isPng,
                       QStringLiteral("El archivo elegido no es una imagen PNG: el logo de la liga debe ser "
                                      "un archivo .PNG."),
                       remoteRoot + QStringLiteral("imagenes/LOGOS_LIGAS/"),
                       name,
                       QStringLiteral("Logo de LA LIGA (") + name + QStringLiteral(") subido con Exito.!!!")};
    return upload(settings, op, file, barra);
}

UploadOutcome subeLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                             const QString& codigoEquipo, UploadProgress& barra) {
    // Checked before the dialog, so the user is not asked for a file that would be refused.
    if (!teamChosen(codigoEquipo))
        return UploadOutcome::Refused;
    return pickAndUpload(QStringLiteral("JPG (*.jpg)"), [&](const QString& file) {
        return SubirArchivoEQUIPO(settings, imagenesWEB, codigoEquipo, file, barra);
    });
}

UploadOutcome subeLogoLiga(const config::Settings& settings, const QString& codigoLiga,
                           UploadProgress& barra) {
    // Shown on every press, before the dialog opens.
    ui::current().message(QStringLiteral("Antencion: Este archivo debe ser tipo: .PNG"));
    return pickAndUpload(QStringLiteral("PNG (*.png)"), [&](const QString& file) {
        return SubirArchivoLIGA(settings, codigoLiga, file, barra);
    });
}

} // namespace reports
