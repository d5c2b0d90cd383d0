#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace exporting {

// Writes a compound file (version 3, 512-byte sectors) that holds a single stream, as .xls files need
// ("Workbook"). writeStream must write exactly streamSize bytes to the device it is given. A stream
// under 4096 bytes is padded with zeros to that size so that it needs no mini stream; FAT sectors beyond
// the 109 the header lists are listed in DIFAT sectors. Throws ExportError when the device fails.
void writeCompoundFile(QIODevice& out, const QString& streamName, quint64 streamSize,
                       const std::function<void(QIODevice&)>& writeStream);

} // namespace exporting
