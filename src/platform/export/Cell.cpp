/*
 * Turns database values into spreadsheet cells. toCell picks empty, number or text by the
 * QVariant's type and passes texts through textCell, which cuts them to the cell limit. Byte
 * arrays become their text when they are UTF-8 without control characters, or hex otherwise.
 * plainNumber decides which texts shown in a grid read back as numbers.
 */
#include "platform/export/Cell.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace exporting {

namespace {
QString bytesText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A decoding error, or any control character other than tab, newline or carriage return, sends
    // the bytes to hex, e.g. bytes 01 FF become "0x01FF".
    if (!utf8.hasError()) {
        const bool control = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        });
        if (!control)
            return text;
    }
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex().toUpper());
}
} // namespace

Cell numberCell(double n) {
    Cell cell;
    // NaN and the infinities give an Empty cell.
    if (!std::isfinite(n))
        return cell;
    cell.kind = Cell::Kind::Number;
    cell.number = n;
    return cell;
}

QString cellText(const Cell& cell) {
    return cell.utf8.isNull() ? cell.text : QString::fromUtf8(cell.utf8);
}

Cell textCell(QString text) {
    Cell cell;
    cell.kind = Cell::Kind::Text;
    if (text.size() > kMaxCellChars) {
        // Do not leave half of a surrogate pair at the cut.
        int cut = kMaxCellChars;
        // If the last kept unit is a high surrogate, the whole pair is dropped, leaving
        // kMaxCellChars - 1 units.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
        cell.truncated = true;
    }
    cell.text = std::move(text);
    return cell;
}

Cell toCell(const QVariant& value) {
    // Invalid and null values both give an Empty cell.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return numberCell(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return numberCell(value.toDouble());
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 n = value.toLongLong();
        // For example 2^53 + 1 = 9007199254740993 becomes text, so no digit is rounded away, while
        // 2^53 itself stays a number.
        if (n > kExactInDouble || n < -kExactInDouble)
            return textCell(QString::number(n));
        return numberCell(double(n));
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 n = value.toULongLong();
        if (n > quint64(kExactInDouble))
            return textCell(QString::number(n));
        return numberCell(double(n));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return numberCell(value.toDouble());
    case QMetaType::QDate:
        return textCell(value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return textCell(value.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QDateTime:
        return textCell(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QByteArray:
        return textCell(bytesText(value.toByteArray()));
    default:
        return textCell(value.toString());
    }
}

std::optional<double> plainNumber(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    // Both limits apply: "-123.45" has 5 digits and reads back as -123.45, while
    // "1234567890123456" has 16 digits and stays text.
    if (text.size() > 17 || !plain.match(text).hasMatch())
        return std::nullopt;
    int digits = 0;
    for (QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    if (digits > 15)
        return std::nullopt;
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace exporting
