#pragma once

#include <QImage>
#include <QString>

// The league logo for the "Cambiar de Liga" button: the league's PNG from the web server, or the PNG
// silhouette when that fails. Throws std::runtime_error when the silhouette cannot be had either.
QImage fetchLeagueLogo(const QString& webBaseUrl, const QString& codigoLiga, int timeoutMs);
