#include "league/Gzip.h"

#include "platform/db/DbError.h"

#include <zlib.h>

namespace league {

QByteArray gunzip(const QByteArray& compressed, const QString& source) {
    z_stream z{};
    // 16 + MAX_WBITS: expect a gzip header and trailer, not a raw zlib stream.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        throw db::DbError(QStringLiteral("%1: no se pudo iniciar zlib.").arg(source));

    QByteArray out;
    // Deflated CSV usually shrinks 5-10 times; growing from a good guess avoids most reallocations.
    out.resize(qMax<qsizetype>(compressed.size() * 8, 4096));
    qsizetype produced = 0;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = uInt(compressed.size());
    int rc = Z_OK;
    for (;;) {
        if (produced == out.size())
            out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = uInt(qMin<qsizetype>(out.size() - produced, 1 << 30));
        const uInt room = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);
        produced += room - z.avail_out;
        if (rc == Z_STREAM_END) {
            if (z.avail_in == 0)
                break;
            // Another gzip member follows (as `cat a.gz b.gz` writes).
            inflateReset(&z);
            continue;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break; // input ended inside a member
    }
    const QString message = z.msg ? QString::fromLatin1(z.msg) : QString();
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw db::DbError(
            QStringLiteral("%1: el archivo gzip esta danado o incompleto%2.")
                .arg(source, message.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(message)));
    out.resize(produced);
    return out;
}

} // namespace league
