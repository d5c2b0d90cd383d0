#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <vector>

namespace site {

// One game of a calendar feed.
struct FeedEvent {
    QString uid;
    int sequence = 0;
    QDateTime stamp; // when this version of the game was first published (UTC)
    QDate fecha;
    QTime hora; // invalid: a game of the whole day
    QString summary;
    QString location;
    QString description;
    bool cancelled = false;
};

// An iCalendar file (RFC 5545): the zone's VTIMEZONE over the years of the games, one VEVENT a game
// starting at its local time in that zone and lasting `minutes`; CRLF line ends, lines folded at 75 octets.
QByteArray calendarFeed(const QString& name, const QTimeZone& zone, int minutes,
                        const std::vector<FeedEvent>& events);

// The VTIMEZONE of a zone from its transitions between the start of fromYear and the end of toYear, with
// the offset in force at the start; CRLF line ends.
QByteArray vtimezone(const QTimeZone& zone, int fromYear, int toYear);

// A content line cut into lines of at most 75 octets (never inside a UTF-8 character), each continuation
// beginning with a space; ends with CRLF.
QByteArray foldLine(const QByteArray& line);

// A TEXT value with its backslashes, semicolons, commas and line breaks escaped.
QString icsText(const QString& text);

} // namespace site
