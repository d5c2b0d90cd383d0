#include "platform/export/ServerRows.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <charconv>
#include <memory>
#include <mysql.h>
#include <optional>

namespace exporting {

namespace {
constexpr unsigned kBinaryCharset = 63;

MYSQL* nativeHandle(const QSqlDatabase& database) {
    // The driver's handle is a MYSQL*, named after the struct behind that typedef in MariaDB's headers.
    const QVariant handle = database.isOpen() ? database.driver()->handle() : QVariant();
    const char* type = handle.isValid() ? handle.typeName() : "";
    if (qstrcmp(type, "MYSQL*") != 0 && qstrcmp(type, "st_mysql*") != 0)
        throw db::DbError(QStringLiteral("La conexion no es una conexion abierta a MySQL o MariaDB."));
    return *static_cast<MYSQL* const*>(handle.constData());
}

db::DbError serverError(MYSQL* mysql) {
    return db::DbError(QString::fromUtf8(mysql_error(mysql)));
}

// A number of the text protocol read straight from the server's bytes; none when they are not all one
// plain number (then the slower reading below decides).
template <typename T> std::optional<T> plain(const char* data, unsigned long length) {
    T value{};
    const auto [end, error] = std::from_chars(data, data + length, value);
    if (error != std::errc() || end != data + length)
        return std::nullopt;
    return value;
}

// A value of the text protocol as Qt's driver would give it.
QVariant decoded(const MYSQL_FIELD& field, const char* data, unsigned long length) {
    if (!data)
        return {};
    const auto text = [&] { return QString::fromUtf8(data, qsizetype(length)); };
    switch (field.type) {
    // Numbers, most of a league's cells, read without a text in between where they are plain.
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        if (field.flags & UNSIGNED_FLAG) {
            if (const auto v = plain<qulonglong>(data, length))
                return *v;
            return text().toULongLong();
        }
        if (const auto v = plain<qlonglong>(data, length))
            return *v;
        return text().toLongLong();
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        if (const auto v = plain<double>(data, length))
            return *v;
        return text().toDouble();
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: {
        const QDate date = QDate::fromString(text(), Qt::ISODate);
        return date.isValid() ? QVariant(date)
                              : QVariant(text()); // "0000-00-00" stays as the server wrote it
    }
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: {
        const QDateTime time = QDateTime::fromString(text().replace(u' ', u'T'), Qt::ISODateWithMs);
        return time.isValid() ? QVariant(time) : QVariant(text());
    }
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        if (field.charsetnr == kBinaryCharset)
            return QByteArray(data, qsizetype(length));
        return text();
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return QByteArray(data, qsizetype(length));
    default:
        return text();
    }
}

// The result being read; freeing it reads off what the server still had to send.
struct Stream {
    MYSQL* mysql = nullptr;
    MYSQL_RES* result = nullptr;
    ~Stream() { close(); }
    void close() {
        if (result)
            mysql_free_result(result);
        result = nullptr;
    }
};
} // namespace

RowSource serverRows(QSqlDatabase database, const QString& sql) {
    auto stream = std::make_shared<Stream>();
    stream->mysql = nativeHandle(database);
    const QByteArray statement = sql.toUtf8();
    if (mysql_real_query(stream->mysql, statement.constData(), statement.size()) != 0)
        throw serverError(stream->mysql);
    stream->result = mysql_use_result(stream->mysql);
    RowSource source;
    if (!stream->result) {
        if (mysql_field_count(stream->mysql) != 0)
            throw serverError(stream->mysql);
        source.next = [](QVariantList&) { return false; }; // a statement without rows
        return source;
    }
    const unsigned columns = mysql_num_fields(stream->result);
    const MYSQL_FIELD* fields = mysql_fetch_fields(stream->result);
    for (unsigned i = 0; i < columns; ++i)
        source.headings << QString::fromUtf8(fields[i].name, qsizetype(fields[i].name_length));
    source.next = [stream, columns, fields](QVariantList& values) {
        if (!stream->result)
            return false;
        const MYSQL_ROW row = mysql_fetch_row(stream->result);
        if (!row) {
            const bool failed = mysql_errno(stream->mysql) != 0;
            const db::DbError error = serverError(stream->mysql);
            stream->close();
            if (failed)
                throw error;
            return false;
        }
        const unsigned long* lengths = mysql_fetch_lengths(stream->result);
        values.clear();
        for (unsigned i = 0; i < columns; ++i)
            values << decoded(fields[i], row[i], lengths[i]);
        return true;
    };
    return source;
}

} // namespace exporting
