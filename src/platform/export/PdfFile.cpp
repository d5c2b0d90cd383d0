/*
 * Writes a laid-out report as a PDF file with a title, author and creator in its metadata.
 * writePdfFile has report::pdfBytes paint the pages while QPdfWriter gets the title, the creator
 * and an XMP packet. withInfo then appends an incremental update whose information dictionary also
 * holds the author, the producer and the creation date, both fed from one timestamp. The bytes go
 * through QSaveFile, so the target appears only after commit().
 */
#include "platform/export/PdfFile.h"

#include "platform/export/ExportError.h"
#include "platform/report/Painter.h"
#include "platform/report/PdfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace exporting {

namespace {
// A PDF text string: UTF-16BE with its byte order mark, in hex so that nothing needs escaping.
QByteArray pdfString(const QString& s) {
    QByteArray hex = "<FEFF";
    for (QChar c : s)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray pdfDate(const QDateTime& t) {
    const int offset = t.offsetFromUtc() / 60;
    // The PDF date form D:YYYYMMDDHHmmSS, followed by the UTC offset as a sign, hours and minutes
    // between apostrophes: an offset of -300 minutes gives -05'00', and UTC gives +00'00'.
    return "D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + (offset < 0 ? '-' : '+') +
           QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0') + '\'' +
           QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0') + '\'';
}

QString xmlEscaped(const QString& s) {
    return s.toHtmlEscaped();
}

QByteArray xmp(const PdfProperties& p, const QDateTime& created) {
    // %4 fills both CreateDate and ModifyDate from the one timestamp given.
    const QString date = created.toString(Qt::ISODate);
    return QStringLiteral(
               "<?xpacket begin='\xFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
               "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator></rdf:Description>\n"
               "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:CreatorTool='%3' "
               "xmp:CreateDate='%4' xmp:ModifyDate='%4'/>\n"
               "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
        .arg(xmlEscaped(p.title), xmlEscaped(p.author), xmlEscaped(p.creator), date)
        .toUtf8();
}

// Appends an incremental update to a finished PDF that gives it a new information dictionary.
// Returns the PDF unchanged when its trailer cannot be read.
QByteArray withInfo(const QByteArray& pdf, const PdfProperties& p, const QDateTime& created) {
    // The last startxref and the last trailer before it belong to the newest cross-reference
    // section, the one this update must point back to.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer", startxref);
    // When either keyword is missing, or a value below cannot be read, the bytes come back
    // unchanged and only QPdfWriter's own metadata remains.
    if (startxref < 0 || trailer < 0)
        return pdf;
    const QString tail = QString::fromLatin1(pdf.mid(trailer, startxref - trailer));
    // Skips the 9 characters of "startxref" and reads up to 32 more, enough for the offset of the
    // previous cross-reference section.
    const QString afterStart = QString::fromLatin1(pdf.mid(startxref + 9, 32));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression id(QStringLiteral("/ID\\s*\\[[^\\]]*\\]"));
    static const QRegularExpression offset(QStringLiteral("^\\s*(\\d+)"));
    const auto sizeMatch = size.match(tail), rootMatch = root.match(tail),
               offsetMatch = offset.match(afterStart);
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch() || !offsetMatch.hasMatch())
        return pdf;
    // /Size is one past the highest object number, so it is the number the new information object
    // takes: a /Size of 12 gives object 12 and a new /Size of 13.
    const qint64 object = sizeMatch.captured(1).toLongLong();

    QByteArray out = pdf;
    // Starts the object on a fresh line, so objectAt is the offset of its number.
    if (!out.endsWith('\n'))
        out += '\n';
    const qint64 objectAt = out.size();
    out += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfString(p.title) + "\n/Author " +
           pdfString(p.author) + "\n/Creator " + pdfString(p.creator) + "\n/Producer " +
           pdfString(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + "\n/CreationDate " +
           pdfDate(created) + "\n>>\nendobj\n";
    const qint64 xrefAt = out.size();
    // A one-entry cross-reference section: the 10-digit offset, generation 00000 and "n", with the
    // trailing space giving the 20-byte entry that PDF requires.
    out += "xref\n" + QByteArray::number(object) + " 1\n" +
           QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // The new trailer keeps the old /Root, adds /Info and links to the older section through
    // /Prev, so readers still find every earlier object.
    out += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
           rootMatch.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
           offsetMatch.captured(1).toLatin1() + "\n";
    const auto idMatch = id.match(tail);
    // The file identifier is copied when present, so the update keeps the same /ID.
    if (idMatch.hasMatch())
        out += idMatch.captured(0).toLatin1() + "\n";
    out += ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}
} // namespace

void writePdfFile(const report::Document& document, const PdfProperties& properties, const QString& path) {
    // A document that carries a print time keeps it; otherwise the time of writing is used.
    const QDateTime created =
        document.printedAt.isValid() ? document.printedAt : QDateTime::currentDateTime();
    const QByteArray painted = report::pdfBytes(document, [&](QPdfWriter& writer) {
        writer.setTitle(properties.title);
        writer.setCreator(properties.creator);
        writer.setDocumentXmpMetadata(xmp(properties, created));
    });
    // Nothing is opened on disk when painting gave no bytes.
    if (painted.isEmpty())
        throw ExportError(QStringLiteral("No se pudo crear el PDF %1").arg(QDir::toNativeSeparators(path)));
    // QSaveFile writes to a temporary file; if a throw below skips commit(), the temporary is
    // discarded and any existing file at path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError(QStringLiteral("No se pudo crear el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray pdf = withInfo(painted, properties, created);
    // A short write and a failed commit() both end in the same error.
    if (file.write(pdf) != pdf.size() || !file.commit())
        throw ExportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace exporting
