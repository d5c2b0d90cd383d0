#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

namespace exporting {

// The most characters a spreadsheet cell holds (both .xls and .xlsx); longer texts are cut there.
constexpr int kMaxCellChars = 32767;

// One value as a spreadsheet stores it: nothing (NULL), a number or a text.
struct Cell {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    // A text read straight from a server's bytes: UTF-8 of at most kMaxCellChars bytes, in place of
    // `text` (then empty). Valid only until the source reads its next row.
    QByteArrayView utf8;
    bool truncated = false; // the text was longer than a cell holds
};

// The text of a Text cell, however it is held.
QString cellText(const Cell& cell);

// A number as a cell: empty when not finite.
Cell numberCell(double n);

// Integers beyond this magnitude do not all fit a double exactly: they are written as text.
constexpr qint64 kExactInDouble = qint64(1) << 53;

// A text as a cell: cut at kMaxCellChars (never halfway through a surrogate pair).
Cell textCell(QString text);

// Numbers stay numbers while a double holds them exactly (a larger BIGINT becomes text); dates and
// times become ISO text; bytes that are not UTF-8 text become "0x" and hex digits.
Cell toCell(const QVariant& value);

// A grid shows numbers as text: "12", "-3", "0.305". Only such plain decimals of at most 15 digits
// read back as numbers; codes with a leading zero ("01"), "+5" or "1e3" stay text.
std::optional<double> plainNumber(const QString& text);

} // namespace exporting
