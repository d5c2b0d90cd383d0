#pragma once

#include "site/SiteData.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <map>

namespace site {

// A team's calendar feed as the index links it.
struct TeamFeed {
    QString file;
    QString team;
};

// The HTML pages and the style sheet of the site, by path: index.html, posiciones.html, lideres.html,
// resultados.html, one juego-<n>.html per result, calendario.html, estilo.css.
std::map<QString, QByteArray> sitePages(const SiteData& data, bool minorsFull,
                                        const QVector<TeamFeed>& feeds);

} // namespace site
