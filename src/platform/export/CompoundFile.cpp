/*
 * Writes the file in sector order. A blank header sector comes first, then the body as writeBody
 * passes it. At finish() come zero padding, the head, one directory sector, the FAT and DIFAT
 * sectors, and finally a seek back to overwrite the header. Layout derives every sector number
 * from the body and head sizes, and fatEntry computes each FAT entry from that layout alone, so no
 * sector table is kept. Sector numbers count from the sector after the header.
 */
#include "platform/export/CompoundFile.h"

#include "platform/export/ExportError.h"
#include "platform/export/LittleEndian.h"

#include <QIODevice>

namespace exporting {

namespace {
constexpr quint32 kSector = CompoundFileWriter::kSector;
constexpr quint32 kIdsPerSector = kSector / 4;
constexpr quint32 kHeaderDifat = 109;
constexpr quint64 kMiniStreamCutoff = 4096;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;

// Rounds up, e.g. ceilDiv(1000, 512) = 2 sectors; the result is narrowed to 32 bits.
quint32 ceilDiv(quint64 a, quint64 b) {
    return quint32((a + b - 1) / b);
}

// Every write or seek failure ends here as an ExportError with the device's message.
void fail(QIODevice& out) {
    throw ExportError(QStringLiteral("No se pudo escribir el archivo: %1").arg(out.errorString()));
}

void put(QIODevice& out, QByteArrayView bytes) {
    if (out.write(bytes.data(), bytes.size()) != bytes.size())
        fail(out);
}

void seek(QIODevice& out, qint64 pos) {
    if (!out.seek(pos))
        fail(out);
}

// Sector layout: the stream's body, its head, one directory sector, the FAT sectors, the DIFAT sectors.
// The stream's chain runs through the head, then the body.
struct Layout {
    quint32 bodySectors = 0;
    quint32 headSectors = 0;
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;
    quint32 head() const { return bodySectors; }
    quint32 directory() const { return bodySectors + headSectors; }
    quint32 firstFat() const { return directory() + 1; }
    quint32 firstDifat() const { return firstFat() + fatSectors; }
    quint32 total() const { return firstDifat() + difatSectors; }
    // Without a head the stream starts at sector 0, the body's first sector.
    quint32 streamStart() const { return headSectors ? head() : 0; }
};

Layout layoutFor(quint64 bodyBytes, quint64 headBytes) {
    Layout l;
    l.bodySectors = ceilDiv(bodyBytes, kSector);
    l.headSectors = ceilDiv(headBytes, kSector);
    l.fatSectors = 1;
    // The FAT covers itself and the DIFAT, which lists the FAT: grow both until they agree.
    for (;;) {
        // FAT sectors must also cover themselves and the DIFAT. Example: 200 body sectors and 1
        // head sector give total 203 with one FAT sector, so fat = 2. Total then becomes 204, fat
        // stays 2 and the loop returns.
        const quint32 fat = ceilDiv(l.total(), kIdsPerSector);
        // Each DIFAT sector lists 127 FAT sectors; its last slot links to the next DIFAT sector.
        const quint32 difat = fat > kHeaderDifat ? ceilDiv(fat - kHeaderDifat, kIdsPerSector - 1) : 0;
        if (fat == l.fatSectors && difat == l.difatSectors)
            return l;
        l.fatSectors = fat;
        l.difatSectors = difat;
    }
}

QByteArray header(const Layout& l) {
    LeBytes h;
    h.bytes(QByteArray::fromHex("D0CF11E0A1B11AE1")).zeros(16);
    h.u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6).zeros(6);
    h.u32(0);                  // directory sectors: always 0 in version 3
    h.u32(l.fatSectors);       //
    h.u32(l.directory());      // first directory sector
    h.u32(0);                  // transaction signature
    h.u32(kMiniStreamCutoff);  //
    h.u32(kEndOfChain).u32(0); // no mini FAT
    h.u32(l.difatSectors ? l.firstDifat() : kEndOfChain).u32(l.difatSectors);
    for (quint32 i = 0; i < kHeaderDifat; ++i)
        h.u32(i < l.fatSectors ? l.firstFat() + i : kFreeSect);
    return h.data();
}

void directoryEntry(LeBytes& d, const QString& name, quint8 type, quint32 child, quint32 start,
                    quint64 size) {
    const qsizetype begin = d.size();
    // The name is cut to 31 UTF-16 units. The length field counts bytes including the terminating
    // zero, e.g. "Workbook" gives 18.
    QString n = name.left(31);
    for (QChar c : n)
        d.u16(c.unicode());
    d.zeros(64 - 2 * n.size());
    d.u16(n.isEmpty() ? 0 : quint16(2 * (n.size() + 1)));
    d.u8(type).u8(1); // colour black: the tree is a single node below the root
    d.u32(kNoStream).u32(kNoStream).u32(child);
    d.zeros(16 + 4 + 8 + 8); // class id, state bits, creation and modification times
    d.u32(start).u64(size);
    Q_ASSERT(d.size() - begin == 128);
}

QByteArray directory(const QString& streamName, quint32 start, quint64 streamSize) {
    LeBytes d;
    // The root's child is entry 1, the stream; the root holds no data of its own.
    directoryEntry(d, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directoryEntry(d, streamName, 2, kNoStream, start, streamSize);
    // Two empty entries fill the directory sector: four 128-byte entries make 512 bytes.
    directoryEntry(d, {}, 0, kNoStream, 0, 0);
    directoryEntry(d, {}, 0, kNoStream, 0, 0);
    return d.data();
}

quint32 fatEntry(const Layout& l, quint32 sector) {
    // Body sectors chain forward and the last ends the chain. Head sectors chain forward and the
    // last links to sector 0. Example: 3 body and 2 head sectors give the chain 3, 4, 0, 1, 2,
    // end.
    if (sector < l.bodySectors)
        return sector + 1 < l.bodySectors ? sector + 1 : kEndOfChain;
    if (sector < l.directory()) {
        if (sector + 1 < l.directory())
            return sector + 1;
        return l.bodySectors ? 0 : kEndOfChain;
    }
    if (sector == l.directory())
        return kEndOfChain;
    if (sector < l.firstDifat())
        return kFatSect;
    if (sector < l.total())
        return kDifSect;
    // Slots past the last sector, in the final FAT sector, are free.
    return kFreeSect;
}
} // namespace

CompoundFileWriter::CompoundFileWriter(QIODevice& out) : out_(out) {
    // The placeholder reserves sector -1 so that body bytes land in sector 0 onward.
    put(out_, QByteArray(kSector, '\0')); // the header, written last
}

void CompoundFileWriter::writeBody(QByteArrayView bytes) {
    put(out_, bytes);
    body_ += quint64(bytes.size());
}

void CompoundFileWriter::patchBody(quint64 at, const QByteArray& bytes) {
    const qint64 end = out_.pos();
    // The body starts right after the 512-byte header.
    seek(out_, qint64(kSector + at));
    put(out_, bytes);
    seek(out_, end);
}

void CompoundFileWriter::finish(const QString& streamName, quint64 headSize,
                                const std::function<void(QIODevice&)>& writeHead) {
    if (headSize % kSector != 0)
        throw ExportError(
            QStringLiteral("Error interno: la cabecera del archivo no ocupa sectores enteros."));
    // A small stream is padded at its end, after the body.
    if (headSize + body_ < kMiniStreamCutoff)
        writeBody(QByteArray(qint64(kMiniStreamCutoff - headSize - body_), '\0'));
    // Padding counts as stream content, e.g. a 512-byte head and a 1000-byte body get 2584 zero
    // bytes, giving a stream of 4096.
    const quint64 streamSize = headSize + body_;
    const Layout l = layoutFor(body_, headSize);
    // Pads the body to a sector boundary so the head begins on its own sector.
    put(out_, QByteArray(qint64(l.bodySectors) * kSector - qint64(body_), '\0'));

    const qint64 headStart = out_.pos();
    writeHead(out_);
    // A head of the wrong length would shift the directory and FAT away from the sectors the
    // layout names.
    if (quint64(out_.pos() - headStart) != headSize)
        throw ExportError(
            QStringLiteral("Error interno: el contenido del archivo no tiene el largo previsto."));

    put(out_, directory(streamName, l.streamStart(), streamSize));

    LeBytes sector;
    for (quint32 f = 0; f < l.fatSectors; ++f) {
        sector.clear();
        for (quint32 i = 0; i < kIdsPerSector; ++i)
            sector.u32(fatEntry(l, f * kIdsPerSector + i));
        put(out_, sector.data());
    }
    for (quint32 s = 0; s < l.difatSectors; ++s) {
        sector.clear();
        for (quint32 i = 0; i < kIdsPerSector - 1; ++i) {
            // Continues the FAT sector list after the 109 held in the header.
            const quint32 fat = kHeaderDifat + s * (kIdsPerSector - 1) + i;
            sector.u32(fat < l.fatSectors ? l.firstFat() + fat : kFreeSect);
        }
        sector.u32(s + 1 < l.difatSectors ? l.firstDifat() + s + 1 : kEndOfChain);
        put(out_, sector.data());
    }
    const qint64 end = out_.pos();
    // The header is written last, once the layout is known.
    seek(out_, 0);
    put(out_, header(l));
    seek(out_, end);
}

} // namespace exporting
