// Excel 97-2003 workbooks: BIFF8 records in the "Workbook" stream of a compound file.
// Cell records go to a scratch file while the rows stream in, the shared strings to another; the
// workbook is assembled from both once the sizes and the sheets' offsets are known.
#include "platform/export/CompoundFile.h"
#include "platform/export/ExportError.h"
#include "platform/export/LittleEndian.h"
#include "platform/export/SheetSplitter.h"
#include "platform/export/Spreadsheet.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace exporting {

namespace {
constexpr quint32 kRowsPerSheet = 65536;
constexpr int kColumnsPerSheet = 256;
constexpr qsizetype kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15; // the first cell XF after the 15 style XFs

// Short strings share one SST entry; only the first ones met are remembered, so memory stays flat.
constexpr qsizetype kSharedStringsCached = 16384;
constexpr qsizetype kSharedStringMaxChars = 64;

enum Record : quint16 {
    BOF = 0x0809,
    EOF_ = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    DIMENSIONS = 0x0200,
    WINDOW2 = 0x023E,
    LABELSST = 0x00FD,
    NUMBER = 0x0203,
    RK = 0x027E,
};

QByteArray record(quint16 type, const QByteArray& data) {
    LeBytes r;
    r.u16(type).u16(quint16(data.size())).bytes(data);
    return r.data();
}

QByteArray bof(quint16 type) {
    LeBytes d;
    d.u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
    return record(BOF, d.data());
}

// Latin-1 when every character fits in 8 bits (flags 0), UTF-16LE otherwise (flags 1).
struct EncodedString {
    quint8 flags = 0;
    QByteArray bytes;
    int chars() const { return int(flags ? bytes.size() / 2 : bytes.size()); }
};

EncodedString encode(const QString& s) {
    EncodedString e;
    const bool latin1 = std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (latin1) {
        e.bytes = s.toLatin1();
    } else {
        e.flags = 1;
        e.bytes.resize(s.size() * 2);
        for (qsizetype i = 0; i < s.size(); ++i)
            qToLittleEndian<quint16>(s.at(i).unicode(), e.bytes.data() + 2 * i);
    }
    return e;
}

QByteArray shortString(const QString& s) {
    const EncodedString e = encode(s.left(255));
    LeBytes b;
    b.u8(quint8(e.chars())).u8(e.flags).bytes(e.bytes);
    return b.data();
}

QByteArray font() {
    LeBytes d;
    d.u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).bytes(shortString("Arial"));
    return record(FONT, d.data());
}

QByteArray xf(bool style) {
    LeBytes d;
    d.u16(0).u16(0).u16(style ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0).u8(0).u32(0).u32(0).u16(0x20C0);
    return record(XF, d.data());
}

void check(QIODevice& device, bool ok) {
    if (!ok)
        throw ExportError(QStringLiteral("No se pudo escribir el archivo: %1").arg(device.errorString()));
}

void put(QIODevice& out, const QByteArray& bytes) {
    check(out, out.write(bytes) == bytes.size());
}

QString sheetName(int index) {
    return QStringLiteral("Hoja%1").arg(index + 1);
}

// The shared-string table as it streams in: each string once per entry, in a scratch file.
class SharedStrings {
public:
    explicit SharedStrings(QIODevice& file) : file_(file) {}

    quint32 add(const QString& s) {
        ++references_;
        const bool cacheable = s.size() <= kSharedStringMaxChars;
        if (cacheable) {
            const auto it = seen_.constFind(s);
            if (it != seen_.constEnd())
                return it.value();
        }
        const EncodedString e = encode(s);
        LeBytes entry;
        entry.u8(e.flags).u16(quint16(e.chars())).bytes(e.bytes);
        put(file_, entry.data());
        if (cacheable && seen_.size() < kSharedStringsCached)
            seen_.insert(s, unique_);
        return unique_++;
    }

    quint32 references() const { return references_; }
    quint32 unique() const { return unique_; }

private:
    QIODevice& file_;
    QHash<QString, quint32> seen_;
    quint32 references_ = 0;
    quint32 unique_ = 0;
};

// Lays the SST out in records of at most 8224 bytes: a string's header and first character stay in
// one record; characters that run on into a CONTINUE get a fresh flags byte there; a UTF-16 character
// (or surrogate pair) is never split. Calls emit with the bytes; notes EXTSST buckets on the way.
class SstLayout {
public:
    struct Bucket {
        quint32 streamPos;
        quint16 offsetInRecord;
    };

    SstLayout(quint32 references, quint32 unique, quint64 streamStart,
              std::function<void(const QByteArray&)> emit)
        : streamStart_(streamStart), emit_(std::move(emit)) {
        type_ = SST;
        body_.u32(references).u32(unique);
        perBucket_ = std::max<quint32>(8, (unique + 127) / 128);
    }

    quint16 perBucket() const { return perBucket_; }
    const std::vector<Bucket>& buckets() const { return buckets_; }

    void addString(quint8 flags, const QByteArray& bytes) {
        const int charSize = flags ? 2 : 1;
        // Room for the header and the first character (both halves of a surrogate pair).
        qsizetype first = bytes.isEmpty() ? 0 : charSize;
        if (charSize == 2 && !bytes.isEmpty() &&
            QChar::isHighSurrogate(qFromLittleEndian<quint16>(bytes.constData())))
            first = 4;
        if (room() < 3 + first)
            flush(CONTINUE);
        if (index_++ % perBucket_ == 0)
            buckets_.push_back(
                {quint32(streamStart_ + written_ + 4 + body_.size()), quint16(4 + body_.size())});
        body_.u16(quint16(bytes.size() / charSize)).u8(flags);
        qsizetype at = 0;
        while (at < bytes.size()) {
            qsizetype take = std::min(bytes.size() - at, room() / charSize * charSize);
            if (charSize == 2 && take > 0 && at + take < bytes.size()) {
                const quint16 last = qFromLittleEndian<quint16>(bytes.constData() + at + take - 2);
                if (QChar::isHighSurrogate(last))
                    take -= 2;
            }
            if (take == 0) {
                flush(CONTINUE);
                body_.u8(flags);
                continue;
            }
            body_.bytes(bytes.mid(at, take));
            at += take;
        }
    }

    // Writes the last record; returns the SST's size in bytes.
    quint64 finish() {
        flush(CONTINUE);
        return written_;
    }

private:
    qsizetype room() const { return kMaxRecordData - body_.size(); }

    void flush(quint16 nextType) {
        const QByteArray r = record(type_, body_.data());
        written_ += quint64(r.size());
        if (emit_)
            emit_(r);
        body_.clear();
        type_ = nextType;
    }

    quint64 streamStart_;
    std::function<void(const QByteArray&)> emit_;
    quint16 type_;
    LeBytes body_;
    quint32 perBucket_;
    quint32 index_ = 0;
    quint64 written_ = 0;
    std::vector<Bucket> buckets_;
};

// Replays the scratch file of strings through an SST layout.
template <typename F> void forEachString(QIODevice& strings, F f) {
    check(strings, strings.seek(0));
    while (!strings.atEnd()) {
        const QByteArray head = strings.read(3);
        check(strings, head.size() == 3);
        const quint8 flags = quint8(head[0]);
        const quint16 chars = qFromLittleEndian<quint16>(head.constData() + 1);
        const qint64 size = qint64(chars) * (flags ? 2 : 1);
        const QByteArray bytes = strings.read(size);
        check(strings, bytes.size() == size);
        f(flags, bytes);
    }
}

struct Sheet {
    qint64 cellsOffset = 0; // in the cells scratch file
    qint64 cellsSize = 0;
    quint32 rows = 0;    // last row with a cell + 1
    quint16 columns = 0; // last column with a cell + 1
    quint64 size() const { return quint64(bof(0x10).size()) + 18 + cellsSize + 22 + 4; }
};

class XlsSink : public SheetSink {
public:
    XlsSink(QIODevice& cells, QIODevice& strings) : cells_(cells), strings_(strings) {}

    void beginSheet(int) override {
        sheets_.push_back({});
        sheets_.back().cellsOffset = cells_.pos();
    }

    void writeRow(quint32 row, const std::vector<Cell>& cells) override {
        Sheet& sheet = sheets_.back();
        buffer_.clear();
        for (size_t c = 0; c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            if (cell.kind == Cell::Kind::Empty)
                continue;
            LeBytes d;
            d.u16(quint16(row)).u16(quint16(c)).u16(kCellXf);
            if (cell.kind == Cell::Kind::Text) {
                d.u32(strings_.add(cell.text));
                buffer_.bytes(record(LABELSST, d.data()));
            } else if (std::trunc(cell.number) == cell.number && cell.number >= -(1 << 29) &&
                       cell.number < (1 << 29)) {
                d.u32((quint32(qint32(cell.number)) << 2) | 2);
                buffer_.bytes(record(RK, d.data()));
            } else {
                d.f64(cell.number);
                buffer_.bytes(record(NUMBER, d.data()));
            }
            sheet.rows = row + 1;
            sheet.columns = std::max<quint16>(sheet.columns, quint16(c + 1));
        }
        put(cells_, buffer_.data());
    }

    void endSheet() override { sheets_.back().cellsSize = cells_.pos() - sheets_.back().cellsOffset; }

    const std::vector<Sheet>& sheets() const { return sheets_; }
    SharedStrings& strings() { return strings_; }

private:
    QIODevice& cells_;
    SharedStrings strings_;
    std::vector<Sheet> sheets_;
    LeBytes buffer_;
};

// Everything of the globals substream before the BOUNDSHEET records.
QByteArray globalsHead() {
    LeBytes g;
    g.bytes(bof(0x0005));
    g.bytes(record(CODEPAGE, LeBytes().u16(1200).data()));
    g.bytes(record(
        WINDOW1,
        LeBytes().u16(0).u16(0).u16(0x3000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600).data()));
    for (int i = 0; i < 4; ++i)
        g.bytes(font());
    for (int i = 0; i < 16; ++i)
        g.bytes(xf(i < 15));
    g.bytes(record(STYLE, LeBytes().u16(0x8000).u8(0).u8(0xFF).data()));
    return g.data();
}

QByteArray boundSheet(quint32 offset, int index) {
    return record(BOUNDSHEET, LeBytes().u32(offset).u8(0).u8(0).bytes(shortString(sheetName(index))).data());
}

void writeWorkbook(QIODevice& out, QIODevice& cells, QIODevice& strings, XlsSink& sink) {
    const std::vector<Sheet>& sheets = sink.sheets();
    const quint32 references = sink.strings().references();
    const quint32 unique = sink.strings().unique();

    // Sizes first: the BOUNDSHEET records hold the sheets' offsets in the stream.
    const QByteArray head = globalsHead();
    quint64 boundSheets = 0;
    for (size_t i = 0; i < sheets.size(); ++i)
        boundSheets += quint64(boundSheet(0, int(i)).size());
    SstLayout dry(references, unique, 0, {});
    forEachString(strings, [&](quint8 flags, const QByteArray& bytes) { dry.addString(flags, bytes); });
    const quint64 sstSize = dry.finish();
    const quint64 extSstSize = 4 + 2 + 8 * quint64(dry.buckets().size());
    const quint64 globals = quint64(head.size()) + boundSheets + sstSize + extSstSize + 4;
    quint64 streamSize = globals;
    for (const Sheet& s : sheets)
        streamSize += s.size();
    if (streamSize > 0x7FFFFFFF)
        throw ExportError(QStringLiteral("La tabla es demasiado grande para un archivo .xls; use .xlsx."));

    writeCompoundFile(out, QStringLiteral("Workbook"), streamSize, [&](QIODevice& o) {
        const qint64 start = o.pos();
        put(o, head);
        quint64 offset = globals;
        for (size_t i = 0; i < sheets.size(); ++i) {
            put(o, boundSheet(quint32(offset), int(i)));
            offset += sheets[i].size();
        }
        SstLayout sst(references, unique, quint64(o.pos() - start), [&](const QByteArray& r) { put(o, r); });
        forEachString(strings, [&](quint8 flags, const QByteArray& bytes) { sst.addString(flags, bytes); });
        sst.finish();
        LeBytes ext;
        ext.u16(sst.perBucket());
        for (const SstLayout::Bucket& b : sst.buckets())
            ext.u32(b.streamPos).u16(b.offsetInRecord).u16(0);
        put(o, record(EXTSST, ext.data()));
        put(o, record(EOF_, {}));

        for (size_t i = 0; i < sheets.size(); ++i) {
            const Sheet& s = sheets[i];
            put(o, bof(0x0010));
            put(o, record(DIMENSIONS, LeBytes().u32(0).u32(s.rows).u16(0).u16(s.columns).u16(0).data()));
            check(cells, cells.seek(s.cellsOffset));
            for (qint64 left = s.cellsSize; left > 0;) {
                const QByteArray chunk = cells.read(std::min<qint64>(left, 1 << 16));
                check(cells, !chunk.isEmpty());
                put(o, chunk);
                left -= chunk.size();
            }
            // Only the first sheet is selected and active.
            const quint16 flags = i == 0 ? 0x06B6 : 0x00B6;
            put(o, record(WINDOW2, LeBytes().u16(flags).u16(0).u16(0).u32(0x40).u16(0).u16(0).u32(0).data()));
            put(o, record(EOF_, {}));
        }
    });
}

QTemporaryFile& openScratch(QTemporaryFile& file) {
    file.setFileTemplate(QDir::tempPath() + QStringLiteral("/kelmaro-xls-XXXXXX"));
    if (!file.open())
        throw ExportError(QStringLiteral("No se pudo crear un archivo temporal: %1").arg(file.errorString()));
    return file;
}
} // namespace

WriteResult writeXls(const QString& path, RowSource& rows) {
    QTemporaryFile cellsFile, stringsFile;
    openScratch(cellsFile);
    openScratch(stringsFile);
    XlsSink sink(cellsFile, stringsFile);
    const WriteResult result = splitIntoSheets(rows, kRowsPerSheet, kColumnsPerSheet, sink);
    check(cellsFile, cellsFile.flush());
    check(stringsFile, stringsFile.flush());

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("No se pudo crear el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), out.errorString()));
    writeWorkbook(out, cellsFile, stringsFile, sink);
    if (!out.commit())
        throw ExportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), out.errorString()));
    return result;
}

} // namespace exporting
