#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace net {
class ImageCache;
}

// The league logo for the "Cambiar de Liga" button: the league's PNG from the web server, or the PNG
// silhouette when that fails. Fetched without waiting, so that a slow web server never holds the window.
class LeagueLogo {
public:
    using Done = std::function<void(const QImage& logo, const QString& error)>;

    LeagueLogo();
    ~LeagueLogo();
    LeagueLogo(const LeagueLogo&) = delete;
    LeagueLogo& operator=(const LeagueLogo&) = delete;

    // done runs later on this thread with the logo or the silhouette, or with a null image and why the
    // silhouette failed. A later ask drops what an earlier one still waits for (the league changed), and
    // asks the server anew (a logo uploaded meanwhile shows).
    void pedir(const QString& webBaseUrl, const QString& codigoLiga, int timeoutMs, Done done);
    // Drops what an ask still waits for.
    void soltar();
    // An ask still waits for its answer.
    bool esperando() const { return esperando_; }

private:
    std::unique_ptr<net::ImageCache> cache_;
    bool esperando_ = false;
};
