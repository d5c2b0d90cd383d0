/*
 * Asks the user for a logo file and shows what a check or an upload came to. pickFile() turns an
 * empty dialog result into the "Operacion cancelada." message. pideLogo* run the team check, the
 * dialog and the logo checks, and return an upload ready to send, or nothing once the reason has
 * been shown. subeLogo* run the same dialog and then the upload itself, and pass its result to
 * mostrar().
 */
#include "publishing/PublishingDialogs.h"

#include "platform/ui/Ui.h"

namespace reports {

namespace {

// Callers treat the empty result as a cancel; the message has already been shown here.
QString pickFile(const QString& filter) {
    const QString file = ui::current().openFileName(QStringLiteral("Abrir"), QString(), filter);
    if (file.isEmpty())
        ui::current().message(QStringLiteral("Operacion cancelada."));
    return file;
}

QString teamLogoFile() {
    return pickFile(QStringLiteral("JPG (*.jpg)"));
}

QString leagueLogoFile() {
    ui::current().message(QStringLiteral("Antencion: Este archivo debe ser tipo: .PNG"));
    return pickFile(QStringLiteral("PNG (*.png)"));
}

// The checks' result: the upload, or nothing after showing why.
std::optional<LogoUpload> shownUnlessReady(std::optional<LogoUpload> upload, const UploadResult& refused) {
    // `refused` is shown only when no upload comes back, so a result that was never filled in is
    // not displayed.
    if (!upload)
        mostrar(refused);
    return upload;
}

} // namespace

UploadOutcome mostrar(const UploadResult& result) {
    // Failed results go to the error box and any other outcome with text to a plain message. A
    // result with empty text shows nothing and only returns its outcome.
    if (result.outcome == UploadOutcome::Failed)
        ui::current().error(result.text);
    else if (!result.text.isEmpty())
        ui::current().message(result.text);
    return result.outcome;
}

std::optional<LogoUpload> pideLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                                         const QString& codigoEquipo) {
    // Checked before the dialog, so the user does not pick a file for a team that does not exist.
    if (const auto refused = sinEquipo(codigoEquipo)) {
        mostrar(*refused);
        return std::nullopt;
    }
    const QString file = teamLogoFile();
    if (file.isEmpty())
        return std::nullopt;
    // Filled in through the pointer by the check and read only when it returns no upload.
    UploadResult refused;
    return shownUnlessReady(logoEquipo(settings, imagenesWEB, codigoEquipo, file, &refused), refused);
}

std::optional<LogoUpload> pideLogoLiga(const config::Settings& settings, const QString& codigoLiga) {
    const QString file = leagueLogoFile();
    if (file.isEmpty())
        return std::nullopt;
    UploadResult refused;
    return shownUnlessReady(logoLiga(settings, codigoLiga, file, &refused), refused);
}

UploadOutcome subeLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                             const QString& codigoEquipo, UploadProgress& barra) {
    // The refusal is shown, and its outcome is returned without opening the dialog.
    if (const auto refused = sinEquipo(codigoEquipo))
        return mostrar(*refused);
    const QString file = teamLogoFile();
    if (file.isEmpty())
        return UploadOutcome::Cancelled;
    // Whatever the upload came to, success or failure, is shown once here, and its outcome is
    // passed on.
    return mostrar(SubirArchivoEQUIPO(settings, imagenesWEB, codigoEquipo, file, barra));
}

UploadOutcome subeLogoLiga(const config::Settings& settings, const QString& codigoLiga,
                           UploadProgress& barra) {
    const QString file = leagueLogoFile();
    if (file.isEmpty())
        return UploadOutcome::Cancelled;
    return mostrar(SubirArchivoLIGA(settings, codigoLiga, file, barra));
}

} // namespace reports
