#pragma once

#include "platform/report/Document.h"

#include <QStringList>

namespace report {

// The texts of a page in reading order: band by band as laid out (so a left column reads before the
// right one), and within a band row by row, left to right. Empty texts and texts cut off by a clipped
// band are left out.
QStringList pageTexts(const Page& page);

// The same texts grouped in rows, the texts of one row joined by a tab.
QStringList pageLines(const Page& page);

// Every page's lines, lines ending in "\n", pages separated by a form feed.
QString documentText(const Document& document);

} // namespace report
