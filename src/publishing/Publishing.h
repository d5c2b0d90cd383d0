#pragma once

#include "platform/net/FtpUpload.h"

#include <QString>

namespace config {
struct Settings;
}

namespace reports {

// What the page's progress bar `Barra` follows during an upload; called on the caller's thread.
class UploadProgress {
public:
    virtual ~UploadProgress() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setMaximum(int maximum) = 0; // KiB
    virtual void setValue(int value) = 0;     // KiB sent
};

// For callers without a bar (kelmaro-cli).
class NoProgress : public UploadProgress {
public:
    void setVisible(bool) override {}
    void setMaximum(int) override {}
    void setValue(int) override {}
};

enum class UploadOutcome {
    Uploaded,  // the success message was shown
    Cancelled, // the file dialog was cancelled: "Operacion cancelada."
    Refused,   // too large or not the right kind of picture: a message, nothing sent
    Failed,    // the local file or the server failed: an error with its text, no success
};

// The publishing account of the settings: server (port 21 unless it names one), user, password, mode and
// time-outs.
net::FtpAccount publishingAccount(const config::Settings& settings);

// Uploads a team logo (a JPEG of at most 50 KiB) as <codigoEquipo>.jpg into the league's image folder under
// "/httpdocs/", where the reports fetch it. Messages go through ui::current(); the bar shows during the
// work and is hidden again whatever the end. The upload runs off the calling thread.
UploadOutcome SubirArchivoEQUIPO(const config::Settings& settings, const QString& imagenesWEB,
                                 const QString& codigoEquipo, const QString& file, UploadProgress& barra);

// Uploads the league logo (a PNG of at most 75 KiB) as <codigoLiga>.png into
// "/httpdocs/imagenes/LOGOS_LIGAS/".
UploadOutcome SubirArchivoLIGA(const config::Settings& settings, const QString& codigoLiga,
                               const QString& file, UploadProgress& barra);

// The two buttons of the teams page: the file dialog, then the operation.
UploadOutcome subeLogoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                             const QString& codigoEquipo, UploadProgress& barra);
// Warns that the file must be a PNG before the dialog.
UploadOutcome subeLogoLiga(const config::Settings& settings, const QString& codigoLiga,
                           UploadProgress& barra);

} // namespace reports
