/*
 * Splits CSV held in memory into records, one record per call. The constructor skips a leading
 * byte order mark. Each next() starts at pos_, reads fields up to a record end, and leaves pos_ on
 * the first byte of the following record. lineNo_ counts every newline passed, including those
 * inside quoted fields, while recordLine_ keeps the line where the returned record began. Both
 * fail overloads turn a message into a db::DbError carrying source_ and a line. Quoted fields are
 * built in the reusable quoted_ buffer so doubled quotes can collapse; unquoted fields are
 * converted straight from the data.
 */
#include "league/CsvReader.h"

#include "platform/db/DbError.h"

namespace league {

namespace {
// This variant has the QString type but is null, so a \N field stays distinct from the
// empty-string variant that text() returns.
const QVariant nullText{QMetaType::fromType<QString>()};

// An empty field must stay an empty string: the SQL driver binds a null QString as NULL.
QVariant text(const char* bytes, qsizetype size) {
    static const QVariant empty{QString(QLatin1String(""))};
    return size == 0 ? empty : QVariant(QString::fromUtf8(bytes, size));
}
} // namespace

CsvReader::CsvReader(QByteArray data, QString source) : data_(std::move(data)), source_(std::move(source)) {
    // A UTF-8 byte order mark would otherwise end up in the first column name.
    if (data_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

void CsvReader::fail(const QString& what) const {
    fail(lineNo_, what);
}

void CsvReader::fail(int line, const QString& what) const {
    throw db::DbError(QStringLiteral("%1, linea %2: %3").arg(source_).arg(line).arg(what));
}

bool CsvReader::next(QVector<QVariant>& fields) {
    fields.clear();
    const char* const d = data_.constData();
    const qsizetype n = data_.size();
    if (pos_ >= n)
        return false;
    // Taken before parsing, so line() reports where a record began even when a quoted field
    // carries it over several lines.
    recordLine_ = lineNo_;
    for (;;) {
        // One field starts at pos_.
        if (pos_ < n && d[pos_] == '"') {
            quoted_.clear();
            // Saved before the loop moves lineNo_ past embedded newlines, so an unclosed quote is
            // reported at the line where its field opened.
            const int fieldLine = lineNo_;
            qsizetype i = pos_ + 1;
            for (;;) {
                if (i >= n)
                    fail(fieldLine, QStringLiteral("falta la comilla que cierra el campo que empieza aqui."));
                const char c = d[i];
                if (c == '"') {
                    // A doubled quote adds a single quote and parsing continues: the field "a""b"
                    // yields a"b.
                    if (i + 1 < n && d[i + 1] == '"') {
                        quoted_ += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == '\n')
                    ++lineNo_;
                quoted_ += c;
                ++i;
            }
            pos_ = i;
            fields.append(text(quoted_.constData(), quoted_.size()));
            // Only a comma, CR, LF or the end of the data may follow the closing quote; "ab"x
            // fails here.
            if (pos_ < n && d[pos_] != ',' && d[pos_] != '\r' && d[pos_] != '\n')
                fail(QStringLiteral("texto despues de la comilla que cierra el campo."));
        } else {
            qsizetype i = pos_;
            while (i < n && d[i] != ',' && d[i] != '\r' && d[i] != '\n') {
                if (d[i] == '"')
                    fail(QStringLiteral("comilla dentro de un campo sin comillas."));
                ++i;
            }
            const qsizetype len = i - pos_;
            // Only these exact two unquoted bytes mean NULL; a quoted "\N", or \NA, stays text.
            if (len == 2 && d[pos_] == '\\' && d[pos_ + 1] == 'N')
                fields.append(nullText);
            else
                fields.append(text(d + pos_, len));
            pos_ = i;
        }

        // After a field: a comma, a record end, or the end of the data.
        if (pos_ >= n)
            return true;
        const char sep = d[pos_];
        if (sep == ',') {
            ++pos_;
            continue;
        }
        if (sep == '\r') {
            if (pos_ + 1 >= n || d[pos_ + 1] != '\n')
                fail(QStringLiteral("retorno de carro sin salto de linea."));
            ++pos_;
        }
        ++pos_; // the '\n'
        ++lineNo_;
        return true;
    }
}

} // namespace league
