#pragma once

#include <QString>
#include <stdexcept>

namespace exporting {

// A file that could not be written (folder missing, no permission, disk full, a row source that failed):
// carries the text the user sees.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace exporting
