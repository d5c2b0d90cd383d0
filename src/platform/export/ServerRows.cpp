/*
 * Streams the rows of one statement from a MySQL or MariaDB connection through the C client
 * library, underneath Qt's driver. The constructor takes the driver's native handle, runs the
 * statement and opens the result unbuffered. next() fetches one row at a time into the shared
 * Stream, and bytes() and cell() read the current row's buffers, which the next fetch replaces.
 * Number cells are parsed straight from the server's text, and texts stay as UTF-8 views of the
 * row.
 */
#include "platform/export/ServerRows.h"

#include "platform/db/DbError.h"

#include <QSqlDriver>
#include <charconv>
#include <mysql.h>
#include <optional>

namespace exporting {

namespace {
constexpr unsigned kBinaryCharset = 63;

MYSQL* nativeHandle(const QSqlDatabase& database) {
    // The driver's handle is a MYSQL*, named after the struct behind that typedef in MariaDB's headers.
    const QVariant handle = database.isOpen() ? database.driver()->handle() : QVariant();
    // A closed or invalid handle gives an empty type name, which matches neither spelling and so
    // throws.
    const char* type = handle.isValid() ? handle.typeName() : "";
    if (qstrcmp(type, "MYSQL*") != 0 && qstrcmp(type, "st_mysql*") != 0)
        throw db::DbError(QStringLiteral("La conexion no es una conexion abierta a MySQL o MariaDB."));
    // The QVariant holds the pointer itself, and constData() points at that pointer.
    return *static_cast<MYSQL* const*>(handle.constData());
}

db::DbError serverError(MYSQL* mysql) {
    return db::DbError(QString::fromUtf8(mysql_error(mysql)));
}

// A number of the text protocol read straight from the server's bytes; none when they are not all one
// plain number.
template <typename T> std::optional<T> plain(QByteArrayView bytes) {
    T value{};
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // from_chars must use every byte: "12" passes, while "12 ", "" or "1.5" read as an integer
    // give none.
    if (error != std::errc() || end != bytes.data() + bytes.size())
        return std::nullopt;
    return value;
}

Cell utf8Cell(QByteArrayView bytes) {
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so a text within kMaxCellChars bytes
    // surely fits as a view, and only longer ones are converted to be counted.
    if (bytes.size() > kMaxCellChars)
        return textCell(QString::fromUtf8(bytes)); // it may still fit: UTF-16 takes fewer units
    Cell cell;
    cell.kind = Cell::Kind::Text;
    // The view points into the current row and is valid only until next().
    cell.utf8 = bytes;
    return cell;
}

bool isBytesField(const MYSQL_FIELD& field) {
    switch (field.type) {
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return true;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        // Blob and string types count as bytes only with the binary character set; with any other
        // they are text.
        return field.charsetnr == kBinaryCharset;
    default:
        return false;
    }
}
} // namespace

// The result being read; freeing it reads off what the server still had to send.
struct ServerRows::Stream {
    MYSQL* mysql = nullptr;
    MYSQL_RES* result = nullptr;
    // fields belongs to result and lives as long as it does; row and lengths describe the current
    // row and are replaced by each fetch.
    const MYSQL_FIELD* fields = nullptr;
    MYSQL_ROW row = nullptr;
    const unsigned long* lengths = nullptr;
    ~Stream() { close(); }
    // Calling it twice frees nothing twice, because result is cleared after freeing; later next()
    // calls then find no result and return false.
    void close() {
        if (result)
            mysql_free_result(result);
        result = nullptr;
        row = nullptr;
    }
};

ServerRows::ServerRows(QSqlDatabase database, const QString& sql) : stream_(std::make_unique<Stream>()) {
    stream_->mysql = nativeHandle(database);
    const QByteArray statement = sql.toUtf8();
    // The explicit length passes the UTF-8 statement as it is, without relying on a terminating
    // zero.
    if (mysql_real_query(stream_->mysql, statement.constData(), statement.size()) != 0)
        throw serverError(stream_->mysql);
    // Unbuffered: no row is read yet, and each next() fetches one.
    stream_->result = mysql_use_result(stream_->mysql);
    if (!stream_->result) {
        // A null result with no fields is a statement without rows, such as UPDATE: headings stay
        // empty and next() returns false. When fields are expected, a null result means the server
        // failed.
        if (mysql_field_count(stream_->mysql) != 0)
            throw serverError(stream_->mysql);
        return; // a statement without rows
    }
    const unsigned columns = mysql_num_fields(stream_->result);
    stream_->fields = mysql_fetch_fields(stream_->result);
    for (unsigned i = 0; i < columns; ++i)
        headings_ << QString::fromUtf8(stream_->fields[i].name, qsizetype(stream_->fields[i].name_length));
}

ServerRows::~ServerRows() = default;

bool ServerRows::isBytes(int column) const {
    // Needs a result and a column below columns(); fields is null for a statement without rows.
    return isBytesField(stream_->fields[column]);
}

bool ServerRows::next() {
    Stream& s = *stream_;
    if (!s.result)
        return false;
    s.row = mysql_fetch_row(s.result);
    if (!s.row) {
        // A null row means either the end or a failed fetch; mysql_errno tells them apart, and it
        // is read together with the message before close() frees the result.
        const bool failed = mysql_errno(s.mysql) != 0;
        const db::DbError error = serverError(s.mysql);
        // The result is closed either way, so the connection is free for other statements and
        // later calls return false.
        s.close();
        if (failed)
            throw error;
        return false;
    }
    s.lengths = mysql_fetch_lengths(s.result);
    return true;
}

QByteArrayView ServerRows::bytes(int column) const {
    const char* data = stream_->row[column];
    // A null pointer is SQL NULL and gives a null view; an empty string is a non-null view of
    // length 0, so the two stay apart.
    return data ? QByteArrayView(data, qsizetype(stream_->lengths[column])) : QByteArrayView();
}

Cell ServerRows::cell(int column) const {
    const QByteArrayView value = bytes(column);
    if (value.isNull())
        return {};
    const MYSQL_FIELD& field = stream_->fields[column];
    switch (field.type) {
    // Numbers, most of a league's cells, read without a text in between.
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        // Unsigned values are parsed as quint64 so the upper half of BIGINT UNSIGNED can be read;
        // either kind becomes a number only within kExactInDouble, and for signed values also not
        // below -kExactInDouble.
        if (field.flags & UNSIGNED_FLAG) {
            if (const auto n = plain<quint64>(value); n && *n <= quint64(kExactInDouble))
                return numberCell(double(*n));
        } else if (const auto n = plain<qint64>(value); n && *n <= kExactInDouble && *n >= -kExactInDouble) {
            return numberCell(double(*n));
        }
        // Values outside that range, or that do not parse, keep the server's digits as text, so no
        // digit is rounded away.
        return utf8Cell(value); // the server's digits
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        // Decimals go through a double; a text that from_chars rejects stays as the server's text.
        if (const auto n = plain<double>(value))
            return numberCell(*n);
        return utf8Cell(value);
    default:
        // Bytes are copied into a QByteArray for toCell; everything else, dates and times among
        // them, stays a UTF-8 view.
        if (isBytesField(field))
            return toCell(QByteArray(value.data(), value.size()));
        return utf8Cell(value);
    }
}

} // namespace exporting
