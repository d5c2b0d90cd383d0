#include "platform/report/PdfWriter.h"

#include "platform/report/Painter.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <map>
#include <vector>

namespace report {

namespace {
// A PDF holds a JPEG's own bytes (DCTDecode): a fetched JPEG whose box does not shrink it goes in as it
// came, neither decoded nor encoded again. QPdfWriter takes images only, so each such JPEG is painted as
// a one-pixel stand-in whose JPEG comment names it; the written file then gets the JPEG's bytes in
// place of each stand-in's.
class JpegsAsTheyAre : public PictureSource {
public:
    QImage image(const Picture& picture, const QRectF& box, const QSizeF& devicePixels) override {
        if (!picture.plainJpegComponents() || devicePixels.width() < picture.width() ||
            devicePixels.height() < picture.height())
            return PictureSource::image(picture, box, devicePixels);
        auto [standIn, added] = standIns_.try_emplace(picture.cacheKey());
        if (added) {
            standIn->second = QImage(1, 1, QImage::Format_RGB32);
            standIn->second.fill(Qt::white);
            standIn->second.setText(
                QStringLiteral("Description"),
                QString::fromLatin1(mark_ + QByteArray::number(qsizetype(jpegs_.size())) + ";"));
            jpegs_.push_back(picture);
        }
        return standIn->second;
    }

    bool empty() const { return jpegs_.empty(); }

    // The PDF with every stand-in's image object holding its JPEG; empty when the file is not laid out
    // as expected (one cross-reference table at its end, every stand-in found).
    QByteArray embed(const QByteArray& pdf) const {
        const qsizetype startxref = pdf.lastIndexOf("startxref");
        bool ok = startxref >= 0;
        const qsizetype xref =
            ok ? pdf.mid(startxref + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok) : 0;
        if (!ok || xref <= 0 || !pdf.mid(xref, 5).startsWith("xref\n"))
            return {};
        qsizetype at = xref + 5;
        const qsizetype eol = pdf.indexOf('\n', at);
        const QList<QByteArray> section = pdf.mid(at, eol - at).trimmed().split(' ');
        const int count = section.size() == 2 && section[0] == "0" ? section[1].toInt(&ok) : 0;
        if (!ok || count <= 0)
            return {};
        at = eol + 1;
        std::vector<std::pair<qsizetype, int>> objects; // where each object starts, and its number
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = pdf.mid(at, 20);
            if (entry.size() != 20)
                return {};
            if (entry[17] == 'n') {
                objects.emplace_back(entry.left(10).toLongLong(&ok), i);
                if (!ok)
                    return {};
            }
        }
        const qsizetype trailer = at;
        if (!pdf.mid(trailer, 7).startsWith("trailer") || objects.empty())
            return {};
        std::sort(objects.begin(), objects.end());

        QByteArray out = pdf.left(objects.front().first);
        std::vector<qsizetype> offsets(count, 0);
        size_t embedded = 0;
        for (size_t k = 0; k < objects.size(); ++k) {
            const auto [start, number] = objects[k];
            const qsizetype end = k + 1 < objects.size() ? objects[k + 1].first : xref;
            const QByteArrayView object(pdf.constData() + start, end - start);
            offsets[number] = out.size();
            const qsizetype mark = object.indexOf(mark_);
            if (mark < 0) {
                out += object;
                continue;
            }
            const qsizetype digits = mark + mark_.size();
            const qsizetype stop = object.indexOf(';', digits);
            const qsizetype index = stop > digits ? object.sliced(digits, stop - digits).toLongLong(&ok) : -1;
            if (!ok || index < 0 || index >= qsizetype(jpegs_.size()) ||
                !object.contains("/Subtype /Image") || object.contains("Mask"))
                return {};
            const Picture& jpeg = jpegs_[size_t(index)];
            out += QByteArray::number(number) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width " +
                   QByteArray::number(jpeg.width()) + "\n/Height " + QByteArray::number(jpeg.height()) +
                   "\n/BitsPerComponent 8\n/ColorSpace " +
                   (jpeg.plainJpegComponents() == 1 ? "/DeviceGray" : "/DeviceRGB") + "\n/Length " +
                   QByteArray::number(jpeg.bytes().size()) + "\n/Filter /DCTDecode\n>>\nstream\n" +
                   jpeg.bytes() + "\nendstream\nendobj\n";
            ++embedded;
        }
        if (embedded != jpegs_.size())
            return {};
        const qsizetype newXref = out.size();
        out += "xref\n0 " + QByteArray::number(count) + "\n";
        for (int i = 0; i < count; ++i)
            out += offsets[i] ? QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n"
                              : pdf.mid(eol + 1 + 20 * i, 20); // a free entry as it was
        out += pdf.mid(trailer, startxref - trailer);
        out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
        return out;
    }

private:
    // Names this run's stand-ins only: no picture's own comment can pass for one.
    const QByteArray mark_ =
        "kelmaro-jpeg-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "-";
    std::map<qint64, QImage> standIns_; // by picture
    std::vector<Picture> jpegs_;        // by stand-in number
};
} // namespace

// The paper upright plus its orientation, so a landscape Letter stays a Letter page.
void setPaper(QPagedPaintDevice& device, const QSizeF& size) {
    const QSizeF upright(std::min(size.width(), size.height()) / 10.0,
                         std::max(size.width(), size.height()) / 10.0);
    device.setPageSize(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    device.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

QByteArray pdfBytes(const Document& document, const std::function<void(QPdfWriter&)>& setUp) {
    const auto paint = [&](PictureSource& pictures) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            if (setUp)
                setUp(writer);
            setPaper(writer, document.pageSize);
            QPainter painter;
            if (!painter.begin(&writer))
                return QByteArray();
            paintPages(painter, writer, document, 0, int(document.pages.size()) - 1, &pictures);
            painter.end();
        }
        return buffer.data();
    };
    JpegsAsTheyAre jpegs;
    const QByteArray pdf = paint(jpegs);
    if (pdf.isEmpty() || jpegs.empty())
        return pdf;
    if (QByteArray embedded = jpegs.embed(pdf); !embedded.isEmpty())
        return embedded;
    PictureSource decoded; // not a file we can read back: every picture decoded and encoded anew
    return paint(decoded);
}

bool writePdf(const Document& document, const QString& path, QString* error) {
    const QByteArray pdf = pdfBytes(document, [&](QPdfWriter& writer) {
        writer.setCreator(QStringLiteral("KELMARO"));
        writer.setTitle(document.title);
    });
    if (pdf.isEmpty()) {
        if (error)
            *error = QStringLiteral("No se pudo crear el PDF");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace report
