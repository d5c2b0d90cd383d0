// Benchmark, not a test: lays out and writes a 1,000-row two-column report with a photo per row, each
// row's own JPEG as the picture cache hands it over (the fetched bytes). Prints pages per second,
// processor time and peak memory.
#include "platform/report/Layout.h"
#include "platform/report/PdfWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace report;

namespace {
// Processor time of the whole process (every thread), in milliseconds: on a busy machine the elapsed time
// says more about the other programs.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A photo of its own for each row: different pixels, so that nothing can be shared between rows.
std::vector<QByteArray> photoJpegs(int count) {
    std::vector<QByteArray> photos;
    for (int i = 0; i < count; ++i) {
        QImage image(240, 300, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 7 % 360, 120, 160));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        photos.push_back(bytes);
    }
    return photos;
}

ReportDefinition rosterLike(const std::vector<QByteArray>& photos) {
    ReportDefinition r;
    r.title = "benchmark";
    r.page.columns = 2;
    Band header;
    header.height = mm(20);
    header.elements = {label("QR_NombreLiga", QRectF(0, 0, mm(150), mm(9)), "Liga de prueba"),
                       hLine(QRectF(0, mm(19), r.page.contentWidth(), mm(1)))};
    header.elements[0].font = FontSpec{"Arial", 16, true, true};
    r.pageHeader = header;
    r.detail.height = mm(22);
    r.detail.elements = {picture("photo", QRectF(0, mm(1), mm(16), mm(20))),
                         fieldText("name", QRectF(mm(18), mm(2), mm(60), mm(6)), "name"),
                         fieldText("number", QRectF(mm(18), mm(9), mm(20), mm(6)), "number")};
    r.detail.beforePrint = [&photos](BandEvent& e) {
        e.band.element("photo")->image = Picture::fromEncoded(photos[e.record.value("number").toInt() - 1]);
    };
    Band footer;
    footer.height = mm(8);
    footer.elements = {pageNumber(QRectF(0, mm(1), mm(40), mm(6)), "Pag.No. %1"),
                       printDate(QRectF(mm(150), mm(1), mm(40), mm(6)))};
    r.pageFooters.push_back(footer);
    return r;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<QByteArray> photos = photoJpegs(1000);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back({QStringLiteral("Jugador número %1").arg(i), i});
    MemoryCursor cursor({"name", "number"}, std::move(rows));

    QElapsedTimer timer;
    timer.start();
    const double cpu0 = cpuMs();
    const Document doc = layoutReport(rosterLike(photos), cursor);
    const qint64 layoutMs = timer.restart();
    const double cpu1 = cpuMs();
    QTemporaryDir dir;
    if (!writePdf(doc, dir.filePath("benchmark.pdf")))
        return 1;
    const qint64 pdfMs = timer.elapsed();
    const double cpu2 = cpuMs();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double pages = double(doc.pages.size());
    std::printf("rows 1000, pages %d\n", int(doc.pages.size()));
    std::printf("layout %lld ms (%.1f pages/s), PDF %lld ms (%.1f pages/s), together %.1f pages/s\n",
                layoutMs, pages * 1000 / std::max<qint64>(layoutMs, 1), pdfMs,
                pages * 1000 / std::max<qint64>(pdfMs, 1),
                pages * 1000 / std::max<qint64>(layoutMs + pdfMs, 1));
    std::printf("processor time: layout %.0f ms, PDF %.0f ms, together %.0f ms\n", cpu1 - cpu0, cpu2 - cpu1,
                cpu2 - cpu0);
    std::printf("peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
