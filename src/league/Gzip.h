#pragma once

#include <QByteArray>
#include <QString>

namespace league {

// Inflates gzip data (one or more concatenated members). `source` names the data in error messages.
// Throws db::DbError when the data is not valid gzip.
QByteArray gunzip(const QByteArray& compressed, const QString& source);

} // namespace league
