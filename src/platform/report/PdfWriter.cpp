#include "platform/report/PdfWriter.h"

#include "platform/report/Painter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace report {

// The paper upright plus its orientation, so a landscape Letter stays a Letter page.
void setPaper(QPagedPaintDevice& device, const QSizeF& size) {
    const QSizeF upright(std::min(size.width(), size.height()) / 10.0,
                         std::max(size.width(), size.height()) / 10.0);
    device.setPageSize(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    device.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

bool writePdf(const Document& document, const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("KELMARO"));
    writer.setTitle(document.title);
    setPaper(writer, document.pageSize);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("No se pudo crear el PDF");
        return false;
    }
    paintPages(painter, writer, document, 0, int(document.pages.size()) - 1);
    painter.end();
    file.close();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace report
