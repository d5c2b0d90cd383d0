#include "platform/db/SqlText.h"

namespace db {

namespace {
bool isNameStart(QChar c) {
    return c.isLetter() || c == '_';
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}
} // namespace

PositionalSql toPositional(const QString& sql) {
    PositionalSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // Quoted text: copy through the closing quote; a doubled quote or a backslash escapes.
            out.text += c;
            ++i;
            while (i < n) {
                const QChar d = sql[i];
                out.text += d;
                ++i;
                // A backslash escapes the next character in single- or double-quoted text but not
                // in backquoted identifiers; the i < n check stops a trailing backslash from
                // reading past the end.
                if (d == '\\' && c != '`' && i < n) {
                    out.text += sql[i];
                    ++i;
                } else if (d == c) {
                    // A doubled quote, as in 'it''s', is copied and the scan stays inside the
                    // literal; a lone quote ends it. An unclosed quote copies the rest of the
                    // text.
                    if (i < n && sql[i] == c) {
                        out.text += sql[i];
                        ++i;
                    } else {
                        break;
                    }
                }
            }
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // The comment stops before the newline, which the plain branch then copies.
            const qsizetype end = sql.indexOf('\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == '#') {
            const qsizetype end = sql.indexOf('\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            const qsizetype stop = end < 0 ? n : end + 2;
            out.text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == ':' && i + 1 < n && isNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != ':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.parameterOrder << sql.mid(i + 1, j - i - 1);
            out.text += '?';
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace db
