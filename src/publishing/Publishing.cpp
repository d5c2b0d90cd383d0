#include "publishing/Publishing.h"

#include "platform/config/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <climits>
#include <functional>

namespace reports {

namespace {

// The web server's document root in the publishing account.
const QString remoteRoot = QStringLiteral("/httpdocs/");

// What differs between the two uploads.
struct Operation {
    int limitKib;
    QString sizeMessage;
    bool (*rightKind)(const QByteArray& head);
    QString kindMessage;
    QString remoteFolder;
    QString remoteName;
    QString success;
};

bool isPng(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
}

bool isJpeg(const QByteArray& head) {
    return head.startsWith(QByteArrayLiteral("\xff\xd8\xff"));
}

// Keeps Barra in step with the work and hides it however the work ends.
class BarShown {
public:
    explicit BarShown(UploadProgress& bar) : bar_(bar) { bar_.setVisible(true); }
    ~BarShown() { bar_.setVisible(false); }
    BarShown(const BarShown&) = delete;
    BarShown& operator=(const BarShown&) = delete;

private:
    UploadProgress& bar_;
};

std::optional<LogoUpload> check(const config::Settings& settings, const Operation& op, const QString& path,
                                UploadResult* result) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *result = {UploadOutcome::Failed,
                   QStringLiteral("No se puede abrir el archivo %1.\n%2").arg(path, file.errorString())};
        return std::nullopt;
    }
    const qint64 kib = file.size() / 1024;
    const QByteArray head = file.read(8);
    file.close();
    if (kib > op.limitKib) {
        *result = {UploadOutcome::Refused, op.sizeMessage};
        return std::nullopt;
    }
    // The reports decode each picture strictly as its kind: anything else would show as the silhouette.
    if (!op.rightKind(head)) {
        *result = {UploadOutcome::Refused, op.kindMessage};
        return std::nullopt;
    }
    return LogoUpload{
        publishingAccount(settings), {path, op.remoteFolder, op.remoteName}, int(kib), op.success};
}

// The checks and then the transfer, in the background while the caller waits; the bar shows throughout.
UploadResult send(const QString& file, UploadProgress& barra,
                  const std::function<std::optional<LogoUpload>(UploadResult*)>& checks) {
    const BarShown shown(barra);
    if (const QFileInfo info(file); info.isFile())
        barra.setMaximum(int(qMin<qint64>(info.size() / 1024, INT_MAX)));
    UploadResult refused;
    const std::optional<LogoUpload> upload = checks(&refused);
    if (!upload)
        return refused;
    const net::FtpResult result =
        net::ftpUploadInBackground(upload->account, upload->job, [&](qint64 sent, qint64) {
            barra.setValue(int(qMin<qint64>(sent / 1024, INT_MAX)));
            return true;
        });
    return reportUpload(*upload, result);
}

Operation teamLogo(const QString& imagenesWEB, const QString& codigoEquipo) {
    QString folder = imagenesWEB;
    while (folder.startsWith('/'))
        folder.remove(0, 1);
    return {50,
            QStringLiteral("La Foto no debe ser mayor de 50KB"),
            isJpeg,
            QStringLiteral("El archivo elegido no es una imagen JPEG: el logo del equipo debe ser "
                           "un archivo .JPG."),
            remoteRoot + folder,
            codigoEquipo + QStringLiteral(".jpg"),
            QStringLiteral("Logo subido con Exito.!!!")};
}

Operation leagueLogo(const QString& codigoLiga) {
    const QString name = codigoLiga + QStringLiteral(".png");
    return {75,
            QStringLiteral("La Foto no debe ser mayor de 75KB"),
            isPng,
            QStringLiteral("El archivo elegido no es una imagen PNG: el logo de la liga debe ser "
                           "un archivo .PNG."),
            remoteRoot + QStringLiteral("imagenes/LOGOS_LIGAS/"),
            name,
            QStringLiteral("Logo de LA LIGA (") + name + QStringLiteral(") subido con Exito.!!!")};
}

} // namespace

std::optional<UploadResult> sinEquipo(const QString& codigoEquipo) {
    if (!codigoEquipo.trimmed().isEmpty())
        return std::nullopt;
    return UploadResult{UploadOutcome::Refused, QStringLiteral("Seleccione primero un equipo.")};
}

net::FtpAccount publishingAccount(const config::Settings& settings) {
    net::FtpAccount account = net::ftpAccount(settings.ftpServer, settings.ftpUser, settings.ftpPassword);
    account.passive = settings.ftpPassive;
    account.tls = settings.ftpTls == QLatin1String("required") ? net::FtpAccount::Tls::Required
                  : settings.ftpTls == QLatin1String("off")    ? net::FtpAccount::Tls::Off
                                                               : net::FtpAccount::Tls::Try;
    account.connectTimeout = std::chrono::milliseconds(settings.ftpConnectTimeoutMs);
    account.stallTimeout = std::chrono::milliseconds(settings.ftpStallTimeoutMs);
    return account;
}

std::optional<LogoUpload> logoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                                     const QString& codigoEquipo, const QString& file, UploadResult* result) {
    if (const auto refused = sinEquipo(codigoEquipo)) {
        *result = *refused;
        return std::nullopt;
    }
    return check(settings, teamLogo(imagenesWEB, codigoEquipo), file, result);
}

std::optional<LogoUpload> logoLiga(const config::Settings& settings, const QString& codigoLiga,
                                   const QString& file, UploadResult* result) {
    return check(settings, leagueLogo(codigoLiga), file, result);
}

UploadResult reportUpload(const LogoUpload& upload, const net::FtpResult& result) {
    if (!result.ok())
        return {UploadOutcome::Failed, result.text()};
    return {UploadOutcome::Uploaded, upload.success};
}

UploadResult SubirArchivoEQUIPO(const config::Settings& settings, const QString& imagenesWEB,
                                const QString& codigoEquipo, const QString& file, UploadProgress& barra) {
    if (const auto refused = sinEquipo(codigoEquipo))
        return *refused;
    return send(file, barra, [&](UploadResult* result) {
        return logoEquipo(settings, imagenesWEB, codigoEquipo, file, result);
    });
}

UploadResult SubirArchivoLIGA(const config::Settings& settings, const QString& codigoLiga,
                              const QString& file, UploadProgress& barra) {
    return send(file, barra,
                [&](UploadResult* result) { return logoLiga(settings, codigoLiga, file, result); });
}

} // namespace reports
