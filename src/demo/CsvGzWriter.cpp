/*
 * Builds CSV text row by row in buffer_ and feeds it to a zlib deflate stream that writes gzip
 * into file_. Each field method first calls separator, which puts a comma before every field
 * except the first of a row. endRow checks the field count against the header, ends the line with
 * CRLF and deflates once buffer_ reaches flushAt. close finishes the gzip stream once; the
 * destructor calls it and swallows any error, so a caller that needs write errors must call close
 * itself.
 */
#include "demo/CsvGzWriter.h"

#include "platform/db/DbError.h"

#include <zlib.h>

namespace demo {

namespace {
// 262144 bytes of CSV text gathered between calls to deflate.
constexpr qsizetype flushAt = 1 << 18;
}

struct CsvGzWriter::Stream {
    z_stream z{};
};

CsvGzWriter::CsvGzWriter(const QString& path, const QStringList& columns)
    : z_(std::make_unique<Stream>()), file_(path), columns_(int(columns.size())) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::DbError(QStringLiteral("No se puede escribir %1: %2").arg(path, file_.errorString()));
    // Fastest level: the files are read back at once, size matters less than time.
    if (deflateInit2(&z_->z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw db::DbError(QStringLiteral("zlib: no se pudo iniciar la compresion de %1").arg(path));
    // The extra 4096 bytes leave room for the row that crosses flushAt without a reallocation.
    buffer_.reserve(flushAt + 4096);
    out_.resize(1 << 16);
    for (const QString& c : columns)
        text(c);
    endRow();
    // endRow counted the header as a row; resetting makes rows() count data rows only.
    rows_ = 0;
}

CsvGzWriter::~CsvGzWriter() {
    try {
        close();
    } catch (...) {
    }
    // Runs even when close threw, so zlib's state is always released.
    deflateEnd(&z_->z);
}

void CsvGzWriter::separator() {
    if (field_++ > 0)
        buffer_ += ',';
}

CsvGzWriter& CsvGzWriter::text(const QString& value) {
    separator();
    const QByteArray utf8 = value.toUtf8();
    // A text that is exactly \N is quoted, so the loader reads it as text and not as NULL.
    bool quote = utf8 == "\\N";
    for (char c : utf8)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote) {
        buffer_ += utf8;
        return *this;
    }
    buffer_ += '"';
    for (char c : utf8) {
        // Quotes inside the field are doubled: a"b is written as "a""b".
        if (c == '"')
            buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
    return *this;
}

CsvGzWriter& CsvGzWriter::number(qint64 value) {
    separator();
    buffer_ += QByteArray::number(value);
    return *this;
}

CsvGzWriter& CsvGzWriter::thirds(int outs) {
    static const char* const fractions[] = {".000000", ".333333", ".666667"};
    separator();
    buffer_ += QByteArray::number(outs / 3);
    // The remainder picks the fraction: 19 outs gives 6 and ".333333", so 6.333333.
    buffer_ += fractions[outs % 3];
    return *this;
}

CsvGzWriter& CsvGzWriter::raw(const char* value) {
    separator();
    buffer_ += value;
    return *this;
}

CsvGzWriter& CsvGzWriter::raw(const QByteArray& value) {
    separator();
    buffer_ += value;
    return *this;
}

CsvGzWriter& CsvGzWriter::null() {
    separator();
    buffer_ += "\\N";
    return *this;
}

CsvGzWriter& CsvGzWriter::textOrNull(const QString& value) {
    return value.isEmpty() ? null() : text(value);
}

void CsvGzWriter::endRow() {
    if (field_ != columns_)
        throw db::DbError(QStringLiteral("%1: fila con %2 campos, la tabla tiene %3")
                              .arg(file_.fileName())
                              .arg(field_)
                              .arg(columns_));
    buffer_ += "\r\n";
    field_ = 0;
    ++rows_;
    // Flushing happens only at row ends, so a deflate call never splits a row from its line ending
    // in the buffer.
    if (buffer_.size() >= flushAt)
        deflateBuffer(false);
}

void CsvGzWriter::deflateBuffer(bool finish) {
    z_stream& z = z_->z;
    z.next_in = reinterpret_cast<Bytef*>(buffer_.data());
    z.avail_in = uInt(buffer_.size());
    int rc;
    do {
        z.next_out = reinterpret_cast<Bytef*>(out_.data());
        z.avail_out = uInt(out_.size());
        // Repeats while deflate filled the whole output buffer, since more output may be pending,
        // and, when finishing, until zlib reports Z_STREAM_END.
        rc = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
        const qint64 produced = out_.size() - qint64(z.avail_out);
        if (produced > 0 && file_.write(out_.constData(), produced) != produced)
            throw db::DbError(
                QStringLiteral("No se puede escribir %1: %2").arg(file_.fileName(), file_.errorString()));
    } while (z.avail_out == 0 || (finish && rc != Z_STREAM_END));
    // The loop only ends once all of buffer_ has been consumed, so clearing it loses nothing.
    buffer_.clear();
}

void CsvGzWriter::close() {
    if (closed_)
        return;
    // Set before the final deflate, so a close that throws is not repeated by the destructor.
    closed_ = true;
    deflateBuffer(true);
    file_.close();
}

} // namespace demo
