// Excel 97-2003 workbooks: BIFF8 records in the "Workbook" stream of a compound file.
// Cell records go straight into the file while the rows stream in (the compound file's body), the
// shared strings to a scratch file; the globals (whose shared-string table and sheet offsets are known
// only at the end) and the first sheet's opening records are then written as the stream's head.
#include "platform/export/CompoundFile.h"
#include "platform/export/ExportError.h"
#include "platform/export/LittleEndian.h"
#include "platform/export/SheetSplitter.h"
#include "platform/export/Spreadsheet.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace exporting {

namespace {
constexpr quint32 kRowsPerSheet = 65536;
constexpr int kColumnsPerSheet = 256;
constexpr qsizetype kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15; // the first cell XF after the 15 style XFs

// Short strings share one SST entry; only the first ones met are remembered, so memory stays flat.
constexpr qsizetype kSharedStringsCached = 16384;
constexpr size_t kSharedStringMaxBytes = 64;
constexpr qsizetype kBodyBuffer = 1 << 16;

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
    MULRK = 0x00BD,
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

void put(QIODevice& out, QByteArrayView bytes) {
    check(out, out.write(bytes.data(), bytes.size()) == bytes.size());
}

QString sheetName(int index) {
    return QStringLiteral("Hoja%1").arg(index + 1);
}

// The shared-string table as it streams in: each string once per entry, in a scratch file. Strings are
// compared by their UTF-8 bytes, as the server sends them.
class SharedStrings {
public:
    explicit SharedStrings(QIODevice& file) : file_(file) {}

    quint32 add(const Cell& cell) {
        ++references_;
        QByteArray own;
        QByteArrayView utf8 = cell.utf8;
        if (utf8.isNull()) {
            own = cell.text.toUtf8();
            utf8 = own;
        }
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        const bool cacheable = key.size() <= kSharedStringMaxBytes;
        if (cacheable) {
            const auto it = seen_.find(key);
            if (it != seen_.end())
                return it->second;
        }
        if (std::all_of(key.begin(), key.end(), [](char c) { return (c & 0x80) == 0; })) {
            append(0, quint16(key.size()), utf8); // ASCII is its own Latin-1
        } else {
            const EncodedString e = encode(cell.utf8.isNull() ? cell.text : QString::fromUtf8(utf8));
            append(e.flags, quint16(e.chars()), e.bytes);
        }
        if (cacheable && seen_.size() < size_t(kSharedStringsCached))
            seen_.emplace(key, unique_);
        return unique_++;
    }

    // Writes what is still held back to the scratch file.
    void flush() {
        put(file_, pending_);
        pending_.clear();
    }

    quint32 references() const { return references_; }
    quint32 unique() const { return unique_; }

private:
    void append(quint8 flags, quint16 chars, QByteArrayView bytes) {
        char head[3] = {char(flags)};
        qToLittleEndian(chars, head + 1);
        pending_.append(head, 3).append(bytes);
        if (pending_.size() >= kBodyBuffer)
            flush();
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    QIODevice& file_;
    QByteArray pending_;
    std::unordered_map<std::string, quint32, Hash, std::equal_to<>> seen_;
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

// A number as an RK value when one holds it exactly: an integer of 30 bits, a hundredth of one, or a
// double whose lowest 34 bits are zero.
std::optional<quint32> rkValue(double v) {
    constexpr double limit = 1 << 29;
    if (std::trunc(v) == v && v >= -limit && v < limit)
        return (quint32(qint32(v)) << 2) | 2;
    const double hundredths = v * 100;
    if (std::trunc(hundredths) == hundredths && hundredths >= -limit && hundredths < limit &&
        double(qint32(hundredths)) / 100 == v)
        return (quint32(qint32(hundredths)) << 2) | 3;
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    if ((bits & 0x3FFFFFFFFull) == 0)
        return quint32(bits >> 32);
    return std::nullopt;
}

constexpr qsizetype kBofSize = 4 + 16;
constexpr qsizetype kDimensionsSize = 4 + 14;
constexpr qsizetype kMaxCellRecord = 4 + 14; // NUMBER, the longest a cell takes

QByteArray dimensions(quint32 rows, quint16 columns) {
    return record(DIMENSIONS, LeBytes().u32(0).u32(rows).u16(0).u16(columns).u16(0).data());
}

struct Sheet {
    quint64 bofInBody = 0;        // where its BOF is in the body (every sheet but the first)
    quint64 dimensionsInBody = 0; // where its DIMENSIONS is in the body (every sheet but the first)
    quint32 rows = 0;             // last row with a cell + 1
    quint16 columns = 0;          // last column with a cell + 1
};

// The body's records as they are encoded, written to the file in large blocks.
class RecordBuffer {
public:
    // Makes room for n more bytes.
    void reserve(qsizetype n) {
        if (size_ + n > qsizetype(bytes_.size()))
            bytes_.resize(size_t(size_ + n));
    }
    // Each of these needs the room reserved first.
    RecordBuffer& u16(quint16 v) { return raw(v); }
    RecordBuffer& u32(quint32 v) { return raw(v); }
    RecordBuffer& f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return raw(bits);
    }
    void bytes(QByteArrayView b) {
        reserve(b.size());
        std::memcpy(bytes_.data() + size_, b.data(), size_t(b.size()));
        size_ += b.size();
    }
    QByteArrayView view() const { return {bytes_.data(), size_}; }
    qsizetype size() const { return size_; }
    void clear() { size_ = 0; }

private:
    template <typename T> RecordBuffer& raw(T v) {
        qToLittleEndian(v, bytes_.data() + size_);
        size_ += qsizetype(sizeof v);
        return *this;
    }
    std::vector<char> bytes_ = std::vector<char>(size_t(kBodyBuffer + 4096));
    qsizetype size_ = 0;
};

// The rows of every sheet, encoded as Excel does for dense sheets (runs of numbers in one MULRK) and
// written into the file's body; empty cells take no record at all.
class XlsSink : public SheetSink {
public:
    XlsSink(CompoundFileWriter& file, QIODevice& strings) : file_(file), strings_(strings) {}

    void beginSheet(int index) override {
        sheets_.push_back({});
        if (index == 0)
            return; // its BOF and DIMENSIONS open the stream's head
        Sheet& sheet = sheets_.back();
        sheet.bofInBody = file_.bodySize() + quint64(buffer_.size());
        buffer_.bytes(bof(0x0010));
        sheet.dimensionsInBody = file_.bodySize() + quint64(buffer_.size());
        buffer_.bytes(dimensions(0, 0));
    }

    void writeRow(quint32 row, const std::vector<Cell>& cells) override {
        Sheet& sheet = sheets_.back();
        const size_t n = cells.size();
        buffer_.reserve(qsizetype(n) * kMaxCellRecord);
        size_t c = 0;
        while (c < n) {
            const Cell& cell = cells[c];
            if (cell.kind == Cell::Kind::Empty) {
                ++c;
                continue;
            }
            sheet.rows = row + 1;
            if (cell.kind == Cell::Kind::Text) {
                buffer_.u16(LABELSST).u16(10).u16(quint16(row)).u16(quint16(c)).u16(kCellXf);
                buffer_.u32(strings_.add(cell));
                sheet.columns = std::max<quint16>(sheet.columns, quint16(c + 1));
                ++c;
                continue;
            }
            const std::optional<quint32> first = rkValue(cell.number);
            if (!first) {
                buffer_.u16(NUMBER).u16(14).u16(quint16(row)).u16(quint16(c)).u16(kCellXf).f64(cell.number);
                sheet.columns = std::max<quint16>(sheet.columns, quint16(c + 1));
                ++c;
                continue;
            }
            rks_.clear();
            rks_.push_back(*first);
            for (size_t e = c + 1; e < n && cells[e].kind == Cell::Kind::Number; ++e) {
                const std::optional<quint32> next = rkValue(cells[e].number);
                if (!next)
                    break;
                rks_.push_back(*next);
            }
            const size_t last = c + rks_.size() - 1;
            if (rks_.size() == 1) {
                buffer_.u16(RK).u16(10).u16(quint16(row)).u16(quint16(c)).u16(kCellXf).u32(rks_[0]);
            } else {
                buffer_.u16(MULRK).u16(quint16(6 + 6 * rks_.size())).u16(quint16(row)).u16(quint16(c));
                for (quint32 v : rks_)
                    buffer_.u16(kCellXf).u32(v);
                buffer_.u16(quint16(last));
            }
            sheet.columns = std::max<quint16>(sheet.columns, quint16(last + 1));
            c = last + 1;
        }
        if (buffer_.size() >= kBodyBuffer)
            flush();
    }

    void endSheet() override {
        // Only the first sheet is selected and active.
        const quint16 flags = sheets_.size() == 1 ? 0x06B6 : 0x00B6;
        buffer_.bytes(
            record(WINDOW2, LeBytes().u16(flags).u16(0).u16(0).u32(0x40).u16(0).u16(0).u32(0).data()));
        buffer_.bytes(record(EOF_, {}));
        flush();
        const Sheet& sheet = sheets_.back();
        if (sheets_.size() > 1)
            file_.patchBody(sheet.dimensionsInBody, dimensions(sheet.rows, sheet.columns));
    }

    const std::vector<Sheet>& sheets() const { return sheets_; }
    SharedStrings& strings() { return strings_; }

private:
    void flush() {
        file_.writeBody(buffer_.view());
        buffer_.clear();
    }

    CompoundFileWriter& file_;
    SharedStrings strings_;
    std::vector<Sheet> sheets_;
    RecordBuffer buffer_;
    std::vector<quint32> rks_;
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

// Ends the file: the stream's head is the globals and the first sheet's BOF and DIMENSIONS, a whole
// number of sectors so that the body, already in the file, follows it in the stream. The shared-string
// table ends with one string that no cell uses, as long as that takes.
void finishWorkbook(CompoundFileWriter& file, QIODevice& strings, XlsSink& sink) {
    const std::vector<Sheet>& sheets = sink.sheets();
    const quint32 references = sink.strings().references();
    const quint32 unique = sink.strings().unique() + 1; // and the filler

    const QByteArray head = globalsHead();
    quint64 boundSheets = 0;
    for (size_t i = 0; i < sheets.size(); ++i)
        boundSheets += quint64(boundSheet(0, int(i)).size());
    const quint64 fixed = quint64(head.size()) + boundSheets + 4 + kBofSize + kDimensionsSize;
    SstLayout strings0(references, unique, 0, {});
    forEachString(strings, [&](quint8 flags, const QByteArray& bytes) { strings0.addString(flags, bytes); });
    qsizetype filler = 0;
    quint64 headSize = 0;
    for (;; ++filler) {
        SstLayout tried = strings0;
        tried.addString(0, QByteArray(filler, ' '));
        const quint64 sst = tried.finish();
        headSize = fixed + sst + 4 + 2 + 8 * quint64(tried.buckets().size());
        if (headSize % CompoundFileWriter::kSector == 0)
            break;
    }
    if (headSize + file.bodySize() > 0x7FFFFFFF)
        throw ExportError(QStringLiteral("La tabla es demasiado grande para un archivo .xls; use .xlsx."));

    file.finish(QStringLiteral("Workbook"), headSize, [&](QIODevice& o) {
        const qint64 start = o.pos();
        put(o, head);
        for (size_t i = 0; i < sheets.size(); ++i)
            put(o, boundSheet(quint32(i == 0 ? headSize - kBofSize - kDimensionsSize
                                             : headSize + sheets[i].bofInBody),
                              int(i)));
        SstLayout sst(references, unique, quint64(o.pos() - start), [&](const QByteArray& r) { put(o, r); });
        forEachString(strings, [&](quint8 flags, const QByteArray& bytes) { sst.addString(flags, bytes); });
        sst.addString(0, QByteArray(filler, ' '));
        sst.finish();
        LeBytes ext;
        ext.u16(sst.perBucket());
        for (const SstLayout::Bucket& b : sst.buckets())
            ext.u32(b.streamPos).u16(b.offsetInRecord).u16(0);
        put(o, record(EXTSST, ext.data()));
        put(o, record(EOF_, {}));
        put(o, bof(0x0010));
        put(o, dimensions(sheets.front().rows, sheets.front().columns));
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
    QTemporaryFile stringsFile;
    openScratch(stringsFile);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("No se pudo crear el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), out.errorString()));
    CompoundFileWriter file(out);
    XlsSink sink(file, stringsFile);
    const WriteResult result = splitIntoSheets(rows, kRowsPerSheet, kColumnsPerSheet, sink);
    sink.strings().flush();
    check(stringsFile, stringsFile.flush());
    finishWorkbook(file, stringsFile, sink);
    if (!out.commit())
        throw ExportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), out.errorString()));
    return result;
}

} // namespace exporting
