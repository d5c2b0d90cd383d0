// Office Open XML workbooks, written here: each sheet's XML goes through deflate straight into the zip
// while the rows stream in. Texts that repeat go once into the shared-string table (only the first
// ones met are remembered, so memory stays flat); the others are written inline in their cell.
#include "platform/export/ExportError.h"
#include "platform/export/LittleEndian.h"
#include "platform/export/SheetSplitter.h"
#include "platform/export/Spreadsheet.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <zlib.h>

namespace exporting {

namespace {
constexpr quint32 kRowsPerSheet = 1048576;
constexpr int kColumnsPerSheet = 16384;
// Size of the deflate output buffer, and also the point at which a sheet's pending XML is handed
// to the zip entry.
constexpr qsizetype kBlock = 1 << 16;
// The plain zip format stores sizes and offsets in 32 bits. Past that, `end` and `finish` refuse
// the file instead of writing a truncated field.
constexpr quint32 kMax32 = 0xFFFFFFFF;
// Fast compression: the sheets are large and mostly numbers; a higher level costs far more time than
// it saves bytes.
constexpr int kDeflateLevel = 1;

// Texts longer than 64 bytes always go inline. Once 16384 distinct short texts are remembered, new
// ones go inline too, while those already remembered stay shared.
constexpr qsizetype kSharedStringsCached = 16384;
constexpr size_t kSharedStringMaxBytes = 64;

void check(QIODevice& device, bool ok) {
    if (!ok)
        throw ExportError(QStringLiteral("No se pudo escribir el archivo: %1").arg(device.errorString()));
}

void put(QIODevice& out, QByteArrayView bytes) {
    check(out, out.write(bytes.data(), bytes.size()) == bytes.size());
}

// The error is only built here. Each caller throws it.
ExportError tooLarge() {
    return ExportError(QStringLiteral("La tabla es demasiado grande para un archivo .xlsx."));
}

// A zip file whose entries are deflated as they are written. Sizes and offsets stay within 32 bits
// (readers of every age open such files); an entry or file beyond that is refused.
class ZipWriter {
public:
    // The DOS date and time are taken once, from the local clock, and every entry's headers carry
    // them. The year is counted from 1980 in bits 9–15, with earlier years clamped to 0. Seconds
    // are halved to fit their 5 bits, so 59 is stored as 29.
    explicit ZipWriter(QIODevice& out) : out_(out), buffer_(size_t(kBlock)) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        date_ = quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
        time_ = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    }
    // Reached with `open_` set only when an exception left an entry between `begin` and `end`.
    // This releases zlib's state for it.
    ~ZipWriter() {
        if (open_)
            deflateEnd(&z_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // The local header goes out with zero CRC and sizes as a placeholder, and `end` rewrites it in
    // place. The stream is raw deflate (negative window bits) because zip holds deflate data with
    // no zlib header or trailer.
    void begin(const QByteArray& name) {
        entry_ = {name, 0, 0, 0, quint64(out_.pos())};
        put(out_, localHeader(entry_));
        z_ = {};
        if (deflateInit2(&z_, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw ExportError(QStringLiteral("No se pudo comprimir el archivo."));
        open_ = true;
    }

    // CRC and uncompressed size accumulate over the bytes as given, before compression. Across
    // calls they cover the whole entry.
    void write(QByteArrayView bytes) {
        entry_.crc =
            quint32(crc32_z(entry_.crc, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size())));
        entry_.size += quint64(bytes.size());
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z_.avail_in = uInt(bytes.size());
        pump(Z_NO_FLUSH);
    }

    // With `Z_FINISH`, `pump` drains everything deflate still holds, so `compressed` is final
    // before the checks. The rewritten local header has the same length as the placeholder,
    // because the name is unchanged. Seeking back therefore overwrites it without disturbing the
    // data after it, but the output device must be seekable.
    void end() {
        pump(Z_FINISH);
        deflateEnd(&z_);
        open_ = false;
        if (entry_.size > kMax32 || entry_.compressed > kMax32 || quint64(out_.pos()) > kMax32)
            throw tooLarge();
        const qint64 here = out_.pos();
        check(out_, out_.seek(qint64(entry_.offset)));
        put(out_, localHeader(entry_));
        check(out_, out_.seek(here));
        entries_.push_back(entry_);
    }

    // A whole entry in one call, used for the small parts that are built in memory.
    void add(const QByteArray& name, QByteArrayView bytes) {
        begin(name);
        write(bytes);
        end();
    }

    // The central directory and its end.
    void finish() {
        // The central directory lists the entries in the order they were written. Each record
        // repeats its local header's fields and adds that header's offset.
        const quint64 start = quint64(out_.pos());
        LeBytes d;
        for (const Entry& e : entries_) {
            // Version 20, flag 0x0800 (names are UTF-8) and method 8 (deflate) match the local
            // headers.
            d.u32(0x02014b50).u16(20).u16(20).u16(0x0800).u16(8).u16(time_).u16(date_);
            d.u32(e.crc).u32(quint32(e.compressed)).u32(quint32(e.size));
            d.u16(quint16(e.name.size())).u16(0).u16(0).u16(0).u16(0).u32(0).u32(quint32(e.offset));
            d.bytes(e.name);
        }
        const quint64 size = quint64(d.size());
        // The end record holds the entry count in 16 bits, and the directory's size and start in
        // 32 bits. Both limits are checked before anything is written.
        if (start + size > kMax32 || entries_.size() > 0xFFFF)
            throw tooLarge();
        // Disk numbers are zero for a single-part archive. The trailing zero is the comment
        // length.
        d.u32(0x06054b50).u16(0).u16(0).u16(quint16(entries_.size())).u16(quint16(entries_.size()));
        d.u32(quint32(size)).u32(quint32(start)).u16(0);
        put(out_, d.data());
    }

private:
    struct Entry {
        QByteArray name;
        quint32 crc;
        quint64 size;
        quint64 compressed;
        quint64 offset;
    };

    QByteArray localHeader(const Entry& e) const {
        LeBytes h;
        h.u32(0x04034b50).u16(20).u16(0x0800).u16(8).u16(time_).u16(date_);
        h.u32(e.crc).u32(quint32(e.compressed)).u32(quint32(e.size));
        h.u16(quint16(e.name.size())).u16(0).bytes(e.name);
        return h.data();
    }

    // Each round gives deflate the whole buffer and writes what it produced, which may be nothing.
    // A full buffer means more output may be waiting, so the loop runs again. With `Z_FINISH` it
    // also runs until deflate reports the stream's end.
    void pump(int flush) {
        int result = Z_OK;
        do {
            z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
            z_.avail_out = uInt(buffer_.size());
            result = deflate(&z_, flush);
            if (result == Z_STREAM_ERROR)
                throw ExportError(QStringLiteral("No se pudo comprimir el archivo."));
            const qsizetype produced = qsizetype(buffer_.size()) - qsizetype(z_.avail_out);
            put(out_, QByteArrayView(buffer_.data(), produced));
            entry_.compressed += quint64(produced);
        } while (z_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    QIODevice& out_;
    std::vector<char> buffer_;
    // Reset by `begin` for each entry. Only one entry is open at a time.
    z_stream z_{};
    bool open_ = false;
    Entry entry_{};
    std::vector<Entry> entries_;
    quint16 date_ = 0;
    quint16 time_ = 0;
};

// Text for an XML element: markup characters as entities; control characters (which XML cannot hold)
// and a carriage return (which XML readers would drop) as Excel's _xHHHH_, and so an underscore that
// would read as the start of one.
void appendEscaped(std::string& out, std::string_view text) {
    // Bytes from 0x80 up (UTF-8 sequences) pass unchanged, since only bytes under 0x20 are
    // escaped. A carriage return becomes `_x000D_`, while tab and newline stay as they are.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '_':
            // Seven characters from `i` are needed to hold `_xHHHH_`. For example, the text
            // `_x0041_` is written as `_x005F_x0041_`, so a reader gets the literal text back
            // rather than "A".
            if (i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
                std::all_of(text.begin() + qsizetype(i) + 2, text.begin() + qsizetype(i) + 6,
                            [](char h) { return std::isxdigit(static_cast<unsigned char>(h)) != 0; })) {
                out += "_x005F_";
                continue;
            }
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                out += "_x00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
                out += '_';
                continue;
            }
        }
        out += c;
    }
}

// The column letters of a 0-based column: A, B, ..., Z, AA, ...
void appendColumn(std::string& out, size_t column) {
    // Four slots are enough, since the last column, 16383, is three letters. Example: column 27
    // becomes 28. Then (28−1)%26 = 1 gives 'B' and leaves 27/26 = 1. Next, 0%26 gives 'A' and
    // leaves 0. Reversed, that reads "AB".
    char letters[4];
    int n = 0;
    ++column;
    while (column > 0) {
        letters[n++] = char('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    while (n > 0)
        out += letters[--n];
}

// `to_chars` gives the shortest form that reads back as the same value. For doubles this is under
// 32 characters, so the error result is not inspected.
template <typename T> void appendNumber(std::string& out, T value) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    Q_UNUSED(error);
    out.append(digits, size_t(end - digits));
}

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Each sheet is one zip entry, open from `beginSheet` to `endSheet`. Its XML collects in `xml_`
// and is flushed into the entry at `kBlock` and at the end. `finish` must come after the last
// `endSheet`, because the zip can hold only one open entry.
class XlsxSink : public SheetSink {
public:
    explicit XlsxSink(ZipWriter& zip) : zip_(zip) {}

    void beginSheet(int index) override {
        // `finish` names the sheets 1 to `sheets_`, which matches the entries only if sheets begin
        // with index 0 and follow in order.
        ++sheets_;
        zip_.begin(QStringLiteral("xl/worksheets/sheet%1.xml").arg(index + 1).toUtf8());
        xml_ = kXmlHead;
        xml_ += "<worksheet xmlns=\"";
        xml_ += kMainNs;
        xml_ += "\" xmlns:r=\"";
        xml_ += kRelNs;
        xml_ += "\"><sheetData>";
    }

    void writeRow(quint32 row, const std::vector<Cell>& cells) override {
        xml_ += "<row r=\"";
        // Rows in the XML are 1-based.
        appendNumber(xml_, row + 1);
        xml_ += "\">";
        // A cell names its place only after a gap; the others follow on (that makes the XML, and the
        // time spent compressing it, a third smaller).
        bool gap = false;
        for (size_t c = 0; c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            if (cell.kind == Cell::Kind::Empty) {
                gap = true;
                continue;
            }
            xml_ += "<c";
            if (gap) {
                xml_ += " r=\"";
                appendColumn(xml_, c);
                appendNumber(xml_, row + 1);
                xml_ += '"';
                gap = false;
            }
            // A cell with no type attribute is read as a number.
            if (cell.kind == Cell::Kind::Number) {
                xml_ += "><v>";
                appendNumber(xml_, cell.number);
                xml_ += "</v></c>";
                continue;
            }
            std::string_view text;
            // `own_` keeps the converted bytes alive while `text` views them.
            if (cell.utf8.isNull()) {
                own_ = cell.text.toUtf8();
                text = std::string_view(own_.constData(), size_t(own_.size()));
            } else {
                text = std::string_view(cell.utf8.data(), size_t(cell.utf8.size()));
            }
            if (const std::optional<quint32> shared = sharedIndex(text)) {
                xml_ += " t=\"s\"><v>";
                appendNumber(xml_, *shared);
                xml_ += "</v></c>";
            } else {
                // `xml:space="preserve"` keeps leading and trailing spaces, which XML would
                // otherwise allow readers to drop.
                xml_ += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
                appendEscaped(xml_, text);
                xml_ += "</t></is></c>";
            }
        }
        xml_ += "</row>";
        if (qsizetype(xml_.size()) >= kBlock)
            flush();
    }

    void endSheet() override {
        xml_ += "</sheetData></worksheet>";
        flush();
        zip_.end();
    }

    // The workbook's other parts, once every sheet is written.
    void finish() {
        // The table is built in memory once every sheet is done. `count` is the number of cells
        // that refer to it, and `uniqueCount` is its number of entries. Inline texts count in
        // neither.
        std::string sst = kXmlHead;
        sst += "<sst xmlns=\"";
        sst += kMainNs;
        sst += "\" count=\"";
        appendNumber(sst, references_);
        sst += "\" uniqueCount=\"";
        appendNumber(sst, quint64(strings_.size()));
        sst += "\">";
        for (std::string_view s : strings_) {
            sst += "<si><t xml:space=\"preserve\">";
            appendEscaped(sst, s);
            sst += "</t></si>";
        }
        sst += "</sst>";
        zip_.add("xl/sharedStrings.xml", QByteArrayView(sst.data(), qsizetype(sst.size())));

        QByteArray types = QByteArray(kXmlHead) +
                           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                           "<Default Extension=\"rels\" "
                           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                           "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                           "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
                           "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                           "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                           "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
        QByteArray sheets =
            QByteArray(kXmlHead) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs + "\"><sheets>";
        QByteArray rels =
            QByteArray(kXmlHead) +
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        const QByteArray relType = QByteArray(kRelNs) + '/';
        // Each sheet n gets three matching pieces: a content-type override for its part, a
        // `<sheet>` named "Hoja" n, and relationship `rIdn` to its part.
        for (int i = 1; i <= sheets_; ++i) {
            const QByteArray n = QByteArray::number(i);
            types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                     ".xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
            sheets += "<sheet name=\"Hoja" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relType +
                    "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        }
        types += "</Types>";
        sheets += "</sheets></workbook>";
        // The styles and shared-strings relationships take the ids after the sheets' ids, so they
        // never collide with them.
        rels += "<Relationship Id=\"rId" + QByteArray::number(sheets_ + 1) + "\" Type=\"" + relType +
                "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId" + QByteArray::number(sheets_ + 2) +
                "\" Type=\"" + relType + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
        zip_.add("xl/workbook.xml", sheets);
        zip_.add("xl/_rels/workbook.xml.rels", rels);
        // One font, the two fills a reader expects first (none and gray125), one border and one
        // cell format. Cells carry no `s` attribute, so all of them use format 0.
        zip_.add("xl/styles.xml",
                 QByteArray(kXmlHead) + "<styleSheet xmlns=\"" + kMainNs +
                     "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                     "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill>"
                     "<patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border>"
                     "<left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\">"
                     "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                     "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                     "xfId=\"0\"/></cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
                     "builtinId=\"0\"/></cellStyles></styleSheet>");
        zip_.add("_rels/.rels", QByteArray(kXmlHead) +
                                    "<Relationships "
                                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                    "<Relationship Id=\"rId1\" Type=\"" +
                                    relType +
                                    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
        // The content-types part is added last, after every part it lists has been written.
        zip_.add("[Content_Types].xml", types);
        zip_.finish();
    }

private:
    // The text's index in the shared-string table; none when it is written inline.
    std::optional<quint32> sharedIndex(std::string_view text) {
        if (text.size() > kSharedStringMaxBytes)
            return std::nullopt;
        const auto it = seen_.find(text);
        if (it != seen_.end()) {
            ++references_;
            return it->second;
        }
        if (seen_.size() >= size_t(kSharedStringsCached))
            return std::nullopt;
        // `strings_` views the key stored in the map's node. Rehashing never moves an
        // unordered_map's elements, so the view stays valid while `seen_` grows.
        const auto added = seen_.emplace(std::string(text), quint32(strings_.size())).first;
        strings_.push_back(added->first);
        ++references_;
        return added->second;
    }

    void flush() {
        zip_.write(QByteArrayView(xml_.data(), qsizetype(xml_.size())));
        xml_.clear();
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    ZipWriter& zip_;
    std::string xml_;
    QByteArray own_;
    int sheets_ = 0;
    quint64 references_ = 0;
    std::unordered_map<std::string, quint32, Hash, std::equal_to<>> seen_;
    std::vector<std::string_view> strings_; // in index order, viewing seen_'s keys
};
} // namespace

// `QSaveFile` writes elsewhere and replaces `path` only at `commit`. If an exception leaves this
// function first, the destroyed `QSaveFile` discards its output and an existing file at `path` is
// left as it was.
WriteResult writeXlsx(const QString& path, RowSource& rows) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("No se pudo crear el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), out.errorString()));
    ZipWriter zip(out);
    XlsxSink sink(zip);
    // The xlsx grid's limits are passed to the splitter, which calls `beginSheet`, `writeRow` and
    // `endSheet` on the sink.
    const WriteResult result = splitIntoSheets(rows, kRowsPerSheet, kColumnsPerSheet, sink);
    // Writes the remaining parts and the central directory. The archive is complete only after
    // this.
    sink.finish();
    if (!out.commit())
        throw ExportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), out.errorString()));
    return result;
}

} // namespace exporting
