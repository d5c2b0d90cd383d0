#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

class QIODevice;

namespace exporting {

// Writes a compound file (version 3, 512-byte sectors) that holds a single stream, as .xls files need
// ("Workbook"), in one pass over the device: the stream's body goes straight to the sectors after the
// header as it comes, and its head, whose content is known only at the end, is written after the body
// and chained in front of it. The head is a whole number of sectors. A stream under 4096 bytes is
// padded with zeros to that size so that it needs no mini stream; FAT sectors beyond the 109 the header
// lists are listed in DIFAT sectors. Throws ExportError when the device fails.
class CompoundFileWriter {
public:
    static constexpr quint32 kSector = 512;

    // `out` must be seekable and positioned at its start.
    explicit CompoundFileWriter(QIODevice& out);

    void writeBody(QByteArrayView bytes);
    quint64 bodySize() const { return body_; }
    // Overwrites bytes written to the body before, at `at` bytes from its start.
    void patchBody(quint64 at, const QByteArray& bytes);

    // Ends the file: writeHead must write exactly headSize bytes (a multiple of kSector).
    void finish(const QString& streamName, quint64 headSize,
                const std::function<void(QIODevice&)>& writeHead);

private:
    QIODevice& out_;
    quint64 body_ = 0;
};

} // namespace exporting
