#include "publishing/Publishing.h"

#include "platform/config/Settings.h"
#include "platform/ui/Ui.h"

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
                                UploadOutcome* outcome) {
    ui::Ui& ui = ui::current();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui.error(QStringLiteral("No se puede abrir el archivo %1.\n%2").arg(path, file.errorString()));
        *outcome = UploadOutcome::Failed;
        return std::nullopt;
    }
    const qint64 kib = file.size() / 1024;
    const QByteArray head = file.read(8);
    file.close();
    *outcome = UploadOutcome::Refused;
    if (kib > op.limitKib) {
        ui.message(op.sizeMessage);
        return std::nullopt;
    }
    // The reports decode each picture strictly as its kind: anything else would show as the silhouette.
    if (!op.rightKind(head)) {
        ui.message(op.kindMessage);
        return std::nullopt;
    }
    return LogoUpload{
        publishingAccount(settings), {path, op.remoteFolder, op.remoteName}, int(kib), op.success};
}

// The checks and then the transfer, in the background while the caller waits; the bar shows throughout.
UploadOutcome send(const QString& file, UploadProgress& barra,
                   const std::function<std::optional<LogoUpload>(UploadOutcome*)>& checks) {
    const BarShown shown(barra);
    if (const QFileInfo info(file); info.isFile())
        barra.setMaximum(int(qMin<qint64>(info.size() / 1024, INT_MAX)));
    UploadOutcome outcome = UploadOutcome::Refused;
    const std::optional<LogoUpload> upload = checks(&outcome);
    if (!upload)
        return outcome;
    const net::FtpResult result =
        net::ftpUploadInBackground(upload->account, upload->job, [&](qint64 sent, qint64) {
            barra.setValue(int(qMin<qint64>(sent / 1024, INT_MAX)));
            return true;
        });
    return reportUpload(*upload, result);
}

QString pickFile(const QString& filter) {
    const QString file = ui::current().openFileName(QStringLiteral("Abrir"), QString(), filter);
    if (file.isEmpty())
        ui::current().message(QStringLiteral("Operacion cancelada."));
    return file;
}

// The league logo's button warns of the kind before its dialog.
QString leagueLogoFile() {
    ui::current().message(QStringLiteral("Antencion: Este archivo debe ser tipo: .PNG"));
    return pickFile(QStringLiteral("PNG (*.png)"));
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

// A logo needs a team to be named after; an empty grid has none.
bool teamChosen(const QString& codigoEquipo) {
    if (!codigoEquipo.trimmed().isEmpty())
        return true;
    ui::current().message(QStringLiteral("Seleccione primero un equipo."));
    return false;
}

} // namespace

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
                                     const QString& codigoEquipo, const QString& file,
                                     UploadOutcome* outcome) {
    if (!teamChosen(codigoEquipo)) {
        *outcome = UploadOutcome::Refused;
        return std::nullopt;
    }
    return check(settings, teamLogo(imagenesWEB, codigoEquipo), file, outcome);
}

std::optional<LogoUpload> logoLiga(const config::Settings& settings, const QString& codigoLiga,
                                   const QString& file, UploadOutcome* outcome) {
    return check(settings, leagueLogo(codigoLiga), file, outcome);
}

std::optional<LogoUpload> pideLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                                         const QString& codigoEquipo, UploadOutcome* outcome) {
    *outcome = UploadOutcome::Refused;
    if (!teamChosen(codigoEquipo))
        return std::nullopt;
    const QString file = pickFile(QStringLiteral("JPG (*.jpg)"));
    if (file.isEmpty()) {
        *outcome = UploadOutcome::Cancelled;
        return std::nullopt;
    }
    return logoEquipo(settings, imagenesWEB, codigoEquipo, file, outcome);
}

std::optional<LogoUpload> pideLogoLiga(const config::Settings& settings, const QString& codigoLiga,
                                       UploadOutcome* outcome) {
    const QString file = leagueLogoFile();
    if (file.isEmpty()) {
        *outcome = UploadOutcome::Cancelled;
        return std::nullopt;
    }
    return logoLiga(settings, codigoLiga, file, outcome);
}

UploadOutcome reportUpload(const LogoUpload& upload, const net::FtpResult& result) {
    if (!result.ok()) {
        ui::current().error(result.text());
        return UploadOutcome::Failed;
    }
    ui::current().message(upload.success);
    return UploadOutcome::Uploaded;
}

UploadOutcome SubirArchivoEQUIPO(const config::Settings& settings, const QString& imagenesWEB,
                                 const QString& codigoEquipo, const QString& file, UploadProgress& barra) {
    if (!teamChosen(codigoEquipo))
        return UploadOutcome::Refused;
    return send(file, barra, [&](UploadOutcome* outcome) {
        return logoEquipo(settings, imagenesWEB, codigoEquipo, file, outcome);
    });
}

UploadOutcome SubirArchivoLIGA(const config::Settings& settings, const QString& codigoLiga,
                               const QString& file, UploadProgress& barra) {
    return send(file, barra,
                [&](UploadOutcome* outcome) { return logoLiga(settings, codigoLiga, file, outcome); });
}

UploadOutcome subeLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                             const QString& codigoEquipo, UploadProgress& barra) {
    if (!teamChosen(codigoEquipo))
        return UploadOutcome::Refused;
    const QString file = pickFile(QStringLiteral("JPG (*.jpg)"));
    return file.isEmpty() ? UploadOutcome::Cancelled
                          : SubirArchivoEQUIPO(settings, imagenesWEB, codigoEquipo, file, barra);
}

UploadOutcome subeLogoLiga(const config::Settings& settings, const QString& codigoLiga,
                           UploadProgress& barra) {
    const QString file = leagueLogoFile();
    return file.isEmpty() ? UploadOutcome::Cancelled : SubirArchivoLIGA(settings, codigoLiga, file, barra);
}

} // namespace reports
