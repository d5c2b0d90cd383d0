#!/usr/bin/python3
"""Checks a written site: every .html parses as HTML5 without a single parse error (html5lib, strict), every
.ics parses as iCalendar (icalendar). Prints one JSON object: per feed its time zones and events. Exit 1 and
the errors on stderr when a file fails."""
import datetime
import json
import os
import sys

import html5lib
from icalendar import Calendar


def check_html(path):
    with open(path, 'rb') as f:
        html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(f.read())


def utc(moment):
    """The instant of a zoned start in UTC; empty for a day or a floating time."""
    if not isinstance(moment, datetime.datetime) or moment.tzinfo is None:
        return ''
    return moment.astimezone(datetime.timezone.utc).strftime('%Y%m%dT%H%M%SZ')


def feed(path):
    with open(path, 'rb') as f:
        raw = f.read()
    lines = raw.split(b'\r\n')
    problems = []
    if not raw.endswith(b'\r\n') or b'\n' in raw.replace(b'\r\n', b''):
        problems.append('lines not ended by CRLF')
    if any(len(line) > 75 for line in lines):
        problems.append('a line longer than 75 octets')
    cal = Calendar.from_ical(raw)
    zones = [str(z['TZID']) for z in cal.walk('VTIMEZONE')]
    events = []
    for e in cal.walk('VEVENT'):
        start = e.get('DTSTART')
        events.append({
            'uid': str(e['UID']),
            'sequence': int(e.get('SEQUENCE', 0)),
            'status': str(e.get('STATUS', '')),
            'summary': str(e.get('SUMMARY', '')),
            'location': str(e.get('LOCATION', '')),
            'tzid': start.params.get('TZID', '') if start is not None else '',
            'start': start.to_ical().decode() if start is not None else '',
            'utc': utc(start.dt) if start is not None else '',
            'stamp': e.decoded('DTSTAMP').strftime('%Y%m%dT%H%M%SZ') if e.get('DTSTAMP') else '',
        })
    return {'zones': zones, 'events': events, 'problems': problems}


def main():
    folder = sys.argv[1]
    out, errors = {'html': [], 'feeds': {}}, []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        try:
            if name.endswith('.html'):
                check_html(path)
                out['html'].append(name)
            elif name.endswith('.ics'):
                out['feeds'][name] = feed(path)
                errors += ['%s: %s' % (name, p) for p in out['feeds'][name]['problems']]
        except Exception as e:  # noqa: BLE001 - every failure is reported with its file
            errors.append('%s: %s' % (name, e))
    print(json.dumps(out))
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
