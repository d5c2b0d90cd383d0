#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace db {

// The one error type of the data layer: carries the server's (or driver's) text as the user sees it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

    // The text the user should see for a Qt SQL error: the server's own words, else the driver's.
    static QString textOf(const QSqlError& error);
    static DbError from(const QSqlError& error) { return DbError(textOf(error)); }

private:
    QString text_;
};

} // namespace db
