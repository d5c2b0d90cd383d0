#pragma once

#include <QString>
#include <QStringList>

namespace league {

// Splits an SQL script into its statements at the semicolons that end them. Semicolons inside string
// literals, quoted identifiers and comments do not split; `--` and `#` comments are dropped, /* */
// comments stay with their statement (the server reads /*! ... */ ones). Empty statements are skipped.
QStringList splitSqlScript(const QString& script);

// Checks that a name from outside (a file name, a CSV header) is a plain identifier,
// [A-Za-z_][A-Za-z0-9_]*, and returns it backtick-quoted. Throws db::DbError otherwise.
QString quotedIdentifier(const QString& name);

} // namespace league
