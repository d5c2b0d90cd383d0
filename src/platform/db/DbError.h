#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// The one error type of the data layer: carries the server's (or driver's) text as the user sees it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace db
