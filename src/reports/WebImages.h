#pragma once

#include "platform/net/ImageFetch.h"
#include "platform/report/Definition.h"

#include <QImage>
#include <QString>
#include <chrono>

namespace config {
struct Settings;
}

namespace reports {

// The league's pictures on its web server: where each one is and how it is fetched. Locations are
// plain concatenations of the base URL, the league's image folder (which begins and ends with "/")
// and a code, so the header form of a team logo carries a doubled slash after the host.
class WebImages {
public:
    WebImages(QString webBaseUrl, QString imagenesWEB, QString codigoLiga, std::chrono::milliseconds timeout);
    WebImages(const config::Settings& settings, QString imagenesWEB, QString codigoLiga);

    QString leagueLogo() const;                        // PNG
    QString silhouette() const;                        // JPEG, the fallback of every fetch
    QString teamLogoHeader(const QString& team) const; // page headers, the box score's team header
    QString teamLogo(const QString& team) const;       // detail rows, the main window
    QString playerPhoto(const QString& player) const;  // detail rows, the main window

    // The picture at location decoded as kind; on any failure the silhouette decoded as JPEG. Each call
    // makes its own requests. A null image when the silhouette cannot be had either: the caller shows
    // no picture and goes on.
    QImage FetchWebImage(const QString& location, net::ImageKind kind) const;
    // The same into a report image; a failed fetch clears the picture a previous band left there.
    void FetchWebImage(const QString& location, net::ImageKind kind, report::Element& target) const;

    std::chrono::milliseconds timeout() const { return timeout_; }

private:
    QString base_;
    QString folder_;
    QString codigoLiga_;
    std::chrono::milliseconds timeout_;
};

} // namespace reports
