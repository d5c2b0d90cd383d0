/*
 * Cuts an SQL script into statements in one left-to-right scan. Quoted text and block comments are
 * copied whole, line comments are dropped, and a statement closes at each semicolon outside them.
 * Also checks a name before quoting it into SQL text.
 */
#include "league/SqlScript.h"

#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace league {

QStringList splitSqlScript(const QString& script) {
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            statements << s;
        current.clear();
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script[i];
        if (c == '\'' || c == '"' || c == '`') {
            // Copy the quoted text whole; a doubled quote stays inside, and in strings so does \x.
            const qsizetype start = i++;
            while (i < n) {
                // Backslash escapes count only inside '...' and "..." strings, not inside
                // backticks. The i + 1 < n test keeps a trailing backslash from stepping past the
                // end. For example, 'a\'b;c' is copied whole, so its semicolon does not split.
                if (c != '`' && script[i] == '\\' && i + 1 < n) {
                    i += 2;
                    continue;
                }
                if (script[i] == c) {
                    if (i + 1 < n && script[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // An unclosed quote runs to the end of the script and is copied as it stands.
            current += QStringView(script).mid(start, i - start);
            continue;
        }
        const bool dashComment =
            c == '-' && i + 1 < n && script[i + 1] == '-' && (i + 2 >= n || script[i + 2].isSpace());
        if (dashComment || c == '#') {
            while (i < n && script[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += QStringView(script).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == ';') {
            flush();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement needs no closing semicolon; flush also drops it when it is only
    // whitespace.
    flush();
    return statements;
}

QString quotedIdentifier(const QString& name) {
    // Only letters, digits and underscores pass, with no leading digit. "2col" and an empty name
    // throw, and no backtick can reach the quoted result.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("Nombre de tabla o columna no valido: \"%1\".").arg(name));
    return QLatin1Char('`') + name + QLatin1Char('`');
}

} // namespace league
