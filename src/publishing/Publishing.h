#pragma once

#include "platform/net/FtpUpload.h"

#include <QString>
#include <optional>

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
    Uploaded,  // the success words
    Cancelled, // the file dialog was cancelled: "Operacion cancelada."
    Refused,   // no team, too large or not the right kind of picture: a message, nothing sent
    Failed,    // the local file or the server failed: an error with its text, no success
};

// What an upload or its checks came to, and the words the user is shown for it: an error's text when
// Failed, else a message (none when the file dialog was cancelled).
struct UploadResult {
    UploadOutcome outcome = UploadOutcome::Refused;
    QString text;
};

// The publishing account of the settings: server (port 21 unless it names one), user, password, mode and
// time-outs.
net::FtpAccount publishingAccount(const config::Settings& settings);

// Uploads a team logo (a JPEG of at most 50 KiB) as <codigoEquipo>.jpg into the league's image folder under
// "/httpdocs/", where the reports fetch it. The bar shows during the work and is hidden again whatever
// the end. The upload runs off the calling thread.
UploadResult SubirArchivoEQUIPO(const config::Settings& settings, const QString& imagenesWEB,
                                const QString& codigoEquipo, const QString& file, UploadProgress& barra);

// Uploads the league logo (a PNG of at most 75 KiB) as <codigoLiga>.png into
// "/httpdocs/imagenes/LOGOS_LIGAS/".
UploadResult SubirArchivoLIGA(const config::Settings& settings, const QString& codigoLiga,
                              const QString& file, UploadProgress& barra);

// A logo that passed the checks: where it goes, its size, and the words of its success.
struct LogoUpload {
    net::FtpAccount account;
    net::FtpUploadJob job;
    int kib = 0;
    QString success;
};

// The checks of SubirArchivoEQUIPO and SubirArchivoLIGA: the upload ready to send, or nothing and in
// *result why (Refused or Failed).
std::optional<LogoUpload> logoEquipo(const config::Settings& settings, const QString& imagenesWEB,
                                     const QString& codigoEquipo, const QString& file, UploadResult* result);
std::optional<LogoUpload> logoLiga(const config::Settings& settings, const QString& codigoLiga,
                                   const QString& file, UploadResult* result);
// How the transfer ended: its success words, or the server's error. Uploaded or Failed.
UploadResult reportUpload(const LogoUpload& upload, const net::FtpResult& result);

// A logo needs a team to be named after (an empty grid has none): the refusal, or nothing.
std::optional<UploadResult> sinEquipo(const QString& codigoEquipo);

} // namespace reports
