#pragma once

#include <QString>
#include <QStringList>

namespace db {

// SQL text with named parameters (":Xcategoria") rewritten to positional "?" placeholders.
// String literals, quoted identifiers and comments are left alone, so '%H:%i' or '12:30' stay literal.
struct PositionalSql {
    QString text;
    QStringList parameterOrder; // one entry per "?", in order; a name may repeat
};

PositionalSql toPositional(const QString& sql);

} // namespace db
