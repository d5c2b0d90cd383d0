#pragma once

#include "publishing/Publishing.h"

namespace reports {

// Shows what an upload came to: an error's text in the error box, else its message. Returns the outcome.
UploadOutcome mostrar(const UploadResult& result);

// The checks after the file dialog of the teams page's buttons: the upload ready to send, or nothing after
// the message or error that refused it or "Operacion cancelada.". The league's logo warns of the kind
// before its dialog.
std::optional<LogoUpload> pideLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                                         const QString& codigoEquipo);
std::optional<LogoUpload> pideLogoLiga(const config::Settings& settings, const QString& codigoLiga);

// The two buttons of the teams page: the file dialog, then the upload and what it came to.
UploadOutcome subeLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                             const QString& codigoEquipo, UploadProgress& barra);
UploadOutcome subeLogoLiga(const config::Settings& settings, const QString& codigoLiga,
                           UploadProgress& barra);

} // namespace reports
