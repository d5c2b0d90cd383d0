/*
 * Writes iCalendar text. calendarFeed finds the span of the events' years, writes the calendar
 * header, embeds the zone's VTIMEZONE for that span and then one VEVENT per event. Every content
 * line goes through Lines, which folds it with foldLine, and TEXT values go through icsText.
 * vtimezone starts from the offset in force at the start of the span and adds one observance per
 * transition.
 */
#include "site/CalendarFeed.h"

namespace site {

namespace {

QByteArray utcStamp(const QDateTime& t) {
    // The form is "yyyyMMddTHHmmssZ" in UTC, whatever zone the stamp was given in.
    return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// A wall-clock time, without a zone: the day and time as written.
QByteArray localStamp(const QDate& day, const QTime& time) {
    return (day.toString(QStringLiteral("yyyyMMdd")) + 'T' + time.toString(QStringLiteral("HHmmss")))
        .toLatin1();
}

// What the clock showed at an instant under an offset.
QByteArray clockAt(const QDateTime& instant, int offsetSeconds) {
    // An instant at 12:00 UTC under an offset of -14400 seconds shows 08:00.
    const QDateTime local = instant.toUTC().addSecs(offsetSeconds);
    return localStamp(local.date(), local.time());
}

// "+0400", "-0430": the offset from UTC in hours and minutes.
QByteArray offset(int seconds) {
    const char sign = seconds < 0 ? '-' : '+';
    // -16200 seconds is 270 minutes, printed as "-0430": 4 hours and 30 minutes.
    const int minutes = qAbs(seconds) / 60;
    return sign + QStringLiteral("%1%2")
                      .arg(minutes / 60, 2, 10, QChar('0'))
                      .arg(minutes % 60, 2, 10, QChar('0'))
                      .toLatin1();
}

QByteArray duration(int minutes) {
    QByteArray d = "PT";
    // 150 minutes give "PT2H30M", 60 give "PT1H" and 45 give "PT45M".
    if (minutes / 60)
        d += QByteArray::number(minutes / 60) + 'H';
    if (minutes % 60)
        d += QByteArray::number(minutes % 60) + 'M';
    return d;
}

// Every line goes in folded and ending in CRLF; the two-argument form writes the name, a colon and
// the value in UTF-8.
class Lines {
public:
    void add(const QByteArray& line) { out_ += foldLine(line); }
    void add(const QByteArray& name, const QString& value) { add(name + ':' + value.toUtf8()); }
    QByteArray& bytes() { return out_; }

private:
    QByteArray out_;
};

void observance(Lines& l, bool daylight, const QByteArray& localStart, int from, int to,
                const QString& name) {
    const QByteArray kind = daylight ? "DAYLIGHT" : "STANDARD";
    l.add("BEGIN:" + kind);
    l.add("DTSTART:" + localStart);
    l.add("TZOFFSETFROM:" + offset(from));
    l.add("TZOFFSETTO:" + offset(to));
    if (!name.isEmpty())
        l.add("TZNAME", icsText(name));
    l.add("END:" + kind);
}

} // namespace

QByteArray foldLine(const QByteArray& line) {
    QByteArray out;
    int start = 0;
    // The first line holds 75 octets. A 160-octet line becomes 75, then a space and 74, then a
    // space and the last 11.
    int room = 75;
    while (line.size() - start > room) {
        int cut = start + room;
        while (cut > start && (uchar(line[cut]) & 0xC0) == 0x80) // not inside a UTF-8 character
            --cut;
        out += line.mid(start, cut - start) + "\r\n ";
        start = cut;
        room = 74; // the leading space counts
    }
    return out + line.mid(start) + "\r\n";
}

QString icsText(const QString& text) {
    QString t = text;
    // Backslashes are doubled first, so the backslashes added by the later escapes stay single; a
    // CRLF becomes one \n before lone CR and LF are replaced.
    t.replace('\\', QStringLiteral("\\\\"));
    t.replace(';', QStringLiteral("\\;"));
    t.replace(',', QStringLiteral("\\,"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    t.replace('\n', QStringLiteral("\\n"));
    t.replace('\r', QStringLiteral("\\n"));
    return t;
}

QByteArray vtimezone(const QTimeZone& zone, int fromYear, int toYear) {
    // The span runs from the first instant of fromYear to the last second of toYear, both in UTC.
    const QDateTime from(QDate(fromYear, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(toYear, 12, 31), QTime(23, 59, 59), QTimeZone::utc());
    Lines l;
    l.add("BEGIN:VTIMEZONE");
    l.add("TZID", QString::fromLatin1(zone.id()));
    // The offset in force when the range begins, then each change within it.
    const QTimeZone::OffsetData first = zone.offsetData(from);
    const auto name = [&](const QDateTime& at) { return zone.abbreviation(at); };
    int previous = first.offsetFromUtc;
    // The opening observance changes nothing, with its offset both from and to, and it is daylight
    // when the zone is on daylight time at the start.
    observance(l, first.daylightTimeOffset != 0, clockAt(from, previous), previous, previous, name(from));
    for (const QTimeZone::OffsetData& t : zone.transitions(from, to)) {
        // The onset as the clock showed it just before the change.
        observance(l, t.daylightTimeOffset != 0, clockAt(t.atUtc, previous), previous, t.offsetFromUtc,
                   t.abbreviation);
        previous = t.offsetFromUtc;
    }
    l.add("END:VTIMEZONE");
    return l.bytes();
}

QByteArray calendarFeed(const QString& name, const QTimeZone& zone, int minutes,
                        const std::vector<FeedEvent>& events) {
    int fromYear = 0, toYear = 0;
    for (const FeedEvent& e : events) {
        // fromYear 0 stands for no year seen yet; events in two years span both, and with no
        // events the span is the current year.
        fromYear = fromYear ? qMin(fromYear, e.fecha.year()) : e.fecha.year();
        toYear = qMax(toYear, e.fecha.year());
    }
    if (!fromYear)
        fromYear = toYear = QDate::currentDate().year();

    const QString tzid = QString::fromLatin1(zone.id());
    Lines l;
    l.add("BEGIN:VCALENDAR");
    l.add("VERSION:2.0");
    l.add("PRODID:-//KELMARO//Calendario de la Liga//ES");
    l.add("CALSCALE:GREGORIAN");
    l.add("METHOD:PUBLISH");
    l.add("X-WR-CALNAME", icsText(name));
    l.add("X-WR-TIMEZONE", tzid);
    // vtimezone's lines are already folded, so they go in as bytes.
    l.bytes() += vtimezone(zone, fromYear, toYear);
    for (const FeedEvent& e : events) {
        l.add("BEGIN:VEVENT");
        l.add("UID", e.uid);
        l.add("DTSTAMP:" + utcStamp(e.stamp));
        if (e.hora.isValid()) {
            // The start is the wall-clock time in the named zone, tied to the VTIMEZONE by the
            // same tzid.
            l.add("DTSTART;TZID=" + tzid.toUtf8() + ':' + localStamp(e.fecha, e.hora));
            l.add("DURATION:" + duration(minutes));
        } else {
            l.add("DTSTART;VALUE=DATE:" + e.fecha.toString(QStringLiteral("yyyyMMdd")).toLatin1());
            l.add("DURATION:P1D");
        }
        l.add("SEQUENCE:" + QByteArray::number(e.sequence));
        l.add("SUMMARY", icsText(e.summary));
        if (!e.location.isEmpty())
            l.add("LOCATION", icsText(e.location));
        if (!e.description.isEmpty())
            l.add("DESCRIPTION", icsText(e.description));
        l.add(e.cancelled ? QByteArray("STATUS:CANCELLED") : QByteArray("STATUS:CONFIRMED"));
        l.add("TRANSP:OPAQUE");
        l.add("END:VEVENT");
    }
    l.add("END:VCALENDAR");
    return l.bytes();
}

} // namespace site
