/*
 * Shows a report document one page at a time inside a scroll area, with paging buttons, a zoom
 * box, printing and saving. The dialog holds its own copy of the document, and PageView keeps a
 * reference to that copy and paints the current page scaled by the zoom. The dialog keeps the page
 * index, zoom and fit mode and hands them to the view through showPage. A fit mode recomputes the
 * zoom from the scroll area's room on every show and resize. The zoom box's choice is written to
 * the user's settings file and read back when the next dialog opens.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/report/Painter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/TextDump.h"
#include "platform/ui/LastFolder.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace report {

// Paints one page of the document at the dialog's zoom, on white paper.
class PageView : public QWidget {
public:
    explicit PageView(const Document& document) : document_(document) {}

    // The widget's fixed size is the page size times zoom and device scale, rounded to the nearest
    // pixel: a page 210 wide at zoom 2 and scale 1 gives 420, and the scroll area scrolls over
    // that size.
    void show(int page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        const double s = zoom_ * deviceScale(*this);
        setFixedSize(int(document_.pageSize.width() * s + 0.5), int(document_.pageSize.height() * s + 0.5));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A page index out of range, as in a document with no pages, is left as blank white paper.
        if (page_ < 0 || page_ >= int(document_.pages.size()))
            return;
        const double s = zoom_ * deviceScale(*this);
        p.scale(s, s);
        // After the scale, paintPage draws in the page's own units and the painter maps them to
        // pixels.
        paintPage(p, document_.pages[page_], &pictures_);
    }

private:
    // Bound to the dialog's document_ member, which the header declares before view_, so it is
    // already built when the constructor makes this view.
    const Document& document_;
    PictureSource pictures_; // decoded once while the preview is open, not at every repaint
    int page_ = 0;
    double zoom_ = 1.0;
};

namespace {
// Fixed zoom entries as fractions; each is listed as its percentage, so 0.75 reads "75 %".
constexpr double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};
// The zoom box's entries that follow the window, and how the user's settings keep the last choice.
const QString FitPage = QStringLiteral("pagina");
const QString FitWidth = QStringLiteral("ancho");
const QString ZoomKey = QStringLiteral("vista_previa/zoom");

// autoDefault is off so that none of the bar's buttons becomes the dialog's default button and
// answers the Enter key.
QPushButton* button(const QString& text, const char* name, QHBoxLayout* bar) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}
} // namespace

PreviewDialog::PreviewDialog(Document document, QWidget* parent)
    : QDialog(parent), document_(std::move(document)), view_(new PageView(document_)),
      scroll_(new QScrollArea), pageLabel_(new QLabel), zoomBox_(new QComboBox) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(document_.title.isEmpty() ? tr("Vista preliminar") : document_.title);
    setModal(true);

    auto* bar = new QHBoxLayout;
    QPushButton* first = button(tr("|<"), "BtnFirst", bar);
    QPushButton* prior = button(tr("<"), "BtnPrior", bar);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(pageLabel_);
    QPushButton* next = button(tr(">"), "BtnNext", bar);
    QPushButton* last = button(tr(">|"), "BtnLast", bar);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    for (double z : kZooms)
        zoomBox_->addItem(QStringLiteral("%1 %").arg(int(z * 100)), z);
    zoomBox_->addItem(tr("Ajustar a la pagina"), FitPage);
    zoomBox_->addItem(tr("Ajustar al ancho"), FitWidth);
    bar->addWidget(zoomBox_);
    bar->addStretch();
    QPushButton* printButton = button(tr("Imprimir"), "BtnPrint", bar);
    QPushButton* saveButton = button(tr("Guardar"), "BtnSave", bar);
    QPushButton* close = button(tr("Cerrar"), "BtnClose", bar);

    // The scroll area takes ownership of the view and scrolls it when the zoomed page is larger
    // than the viewport.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prior, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    // For an empty document this asks for page -1, which showPage clamps to 0.
    connect(last, &QPushButton::clicked, this, [this] { showPage(int(document_.pages.size()) - 1); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { chooseZoom(i); });
    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Without a window manager a maximised window keeps its own size: give it a sane one first.
    resize(1100, 800);
    setWindowState(windowState() | Qt::WindowMaximized);
    // elegido is the saved choice, either a fit entry's name or a number. An absent, non-numeric
    // or non-positive value opens at 1.0, and setZoom clamps any other number.
    const QString elegido = QSettings(ui::userSettingsFile(), QSettings::IniFormat).value(ZoomKey).toString();
    bool number = false;
    const double z = elegido.toDouble(&number);
    if (elegido == FitPage)
        setFit(Fit::Page);
    else if (elegido == FitWidth)
        setFit(Fit::Width);
    else
        setZoom(number && z > 0 ? z : 1.0);
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showPage(int index) {
    // Clamps into the document: with 5 pages, 7 becomes 4 and -1 becomes 0; with no pages, max(0,
    // -1) keeps 0. The view, the label and the zoom box then follow the new page.
    page_ = std::clamp(index, 0, std::max(0, int(document_.pages.size()) - 1));
    view_->show(page_, zoom_);
    updateControls();
}

void PreviewDialog::setZoom(double zoom) {
    // A fixed zoom ends any fit, so later resizes no longer change it; values outside 0.1 to 8.0
    // are clamped, so 20 becomes 8.
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    showPage(page_);
}

void PreviewDialog::setFit(Fit fit) {
    fit_ = fit;
    applyFit();
}

// The zoom at which the page (or its width) fills the scroll area; in width, the vertical scroll bar
// the taller page brings is left room for.
void PreviewDialog::applyFit() {
    if (fit_ == Fit::None)
        return;
    // maximumViewportSize is the room the viewport would have with no scroll bars.
    const QSize room = scroll_->maximumViewportSize();
    const double scale = deviceScale(*view_);
    const double width = document_.pageSize.width() * scale, height = document_.pageSize.height() * scale;
    // A page with no size, or a scroll area with no room before its first layout, leaves the zoom
    // as it was; the show and resize events try again.
    if (width <= 0 || height <= 0 || room.isEmpty())
        return;
    // Example: room 1000 × 700 and a page of 800 × 1100 pixels at zoom 1. The width gives 1.25,
    // and a page fit takes the smaller 700/1100 ≈ 0.64. For a width fit, 1100 × 1.25 exceeds 700,
    // so a vertical bar will appear and its extent comes off the width: with 16, (1000 − 16)/800 =
    // 1.23.
    double zoom = room.width() / width;
    if (fit_ == Fit::Page)
        zoom = std::min(zoom, room.height() / height);
    else if (height * zoom > room.height())
        zoom = (room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_)) / width;
    // Clamped to the same range as setZoom, but fit_ is kept so the next resize recomputes it.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    showPage(page_);
}

void PreviewDialog::chooseZoom(int index) {
    // A fit entry's data is its name string; a fixed entry's data is its zoom as a double.
    const QVariant choice = zoomBox_->itemData(index);
    if (choice == FitPage)
        setFit(Fit::Page);
    else if (choice == FitWidth)
        setFit(Fit::Width);
    else
        setZoom(choice.toDouble());
    // A fixed zoom is saved as a number, after setZoom's clamp, and a fit as its name, so the
    // constructor reopens the dialog in the same mode.
    QSettings(ui::userSettingsFile(), QSettings::IniFormat)
        .setValue(ZoomKey, fit_ == Fit::None ? QVariant(zoom_) : choice);
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A fit zoom follows the window; a fixed zoom is untouched because applyFit returns at once.
    applyFit();
}

void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The constructor's fit ran before the maximised window had its shown size; this computes it
    // again with that size.
    applyFit();
}

void PreviewDialog::updateControls() {
    pageLabel_->setText(
        tr("Página %1 de %2").arg(document_.pages.empty() ? 0 : page_ + 1).arg(document_.pages.size()));
    // A fit selects its own entry, not the computed number, and findData(zoom_) matches only an
    // exact listed value such as 1.5.
    const int z = fit_ == Fit::Page    ? zoomBox_->findData(FitPage)
                  : fit_ == Fit::Width ? zoomBox_->findData(FitWidth)
                                       : zoomBox_->findData(zoom_);
    zoomBox_->setCurrentIndex(z); // -1 (no entry) for a zoom the box does not list
}

bool PreviewDialog::save() {
    const QString suggested =
        (document_.title.isEmpty() ? QStringLiteral("reporte") : document_.title) + ".pdf";
    QString path = ui::current().saveFileName(tr("Guardar reporte"), suggested,
                                              tr("Documento PDF (*.pdf);;Texto (*.txt)"));
    // An empty path, when no file was chosen, writes nothing and returns false.
    if (path.isEmpty())
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A name ending in .txt, in any case, gets the pages' text from documentText, encoded as
    // UTF-8.
    if (suffix == QLatin1String("txt")) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(documentText(document_).toUtf8()) < 0) {
            ui::current().error(tr("No se pudo guardar %1: %2").arg(path, file.errorString()));
            return false;
        }
        return true;
    }
    // Any other suffix gets .pdf appended rather than replaced, so "informe.doc" becomes
    // "informe.doc.pdf", and a name with no suffix gains one.
    if (suffix != QLatin1String("pdf"))
        path += QStringLiteral(".pdf");
    QString error;
    if (!writePdf(document_, path, &error)) {
        ui::current().error(tr("No se pudo guardar %1: %2").arg(path, error));
        return false;
    }
    return true;
}

void PreviewDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The print dialog offers pages 1 to the page count, and printDocument reads the range it
    // leaves on the printer.
    dialog.setMinMax(1, int(document_.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled print dialog prints nothing; a failure to paint is reported through the UI
    // layer.
    if (!printDocument(document_, printer))
        ui::current().error(tr("No se pudo imprimir el reporte"));
}

void preview(const Document& document) {
    // The lambda captures document by reference, but the dialog copies it when constructed.
    ui::current().showModal(document.title, [&](QWidget* parent) {
        PreviewDialog dialog(document, parent);
        dialog.exec();
    });
}

bool printDocument(const Document& document, QPrinter& printer) {
    // With full page set, the painter's origin is the paper's corner instead of the printable
    // area, so the page lands where its layout puts it.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    setPaper(printer, document.pageSize);
    int first = 0;
    int last = int(document.pages.size()) - 1;
    // The range is 1-based, and a fromPage of 0 means no range was set. For example, pages 2 to 4
    // of 10 give first 1 and last 3, and a toPage past the end is clamped to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    QPainter painter;
    // If the printer cannot start painting, nothing is printed and false is returned.
    if (!painter.begin(&printer))
        return false;
    paintPages(painter, printer, document, first, last);
    return painter.end();
}

} // namespace report
