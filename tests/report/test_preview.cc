// The preview window: paging, zoom and saving through the program's UI layer; printing a page range.
#include "platform/report/PdfWriter.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/TextDump.h"
#include "platform/ui/LastFolder.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Three Letter pages, each holding one band with the text "Hoja 1", "Hoja 2" or "Hoja 3"; the
// print-range and save tests count these pages.
Document threePages() {
    Document doc;
    doc.title = "Calendario";
    doc.pageSize = QSizeF(mm(215.9), mm(279.4));
    for (int i = 1; i <= 3; ++i) {
        PlacedBand band{BandKind::Detail, "D", QRectF(127, 25.4, 1905, 100), false, {}};
        band.items.push_back(TextItem{
            QRectF(127, 25.4, 1000, 60), QStringLiteral("Hoja %1").arg(i), {}, Qt::black, Qt::AlignLeft});
        doc.pages.push_back(Page{{band}});
    }
    return doc;
}

// Returns -1 when pdfinfo prints no page count, for example when the file is missing.
int pdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class Preview : public testing::Test {
protected:
    void SetUp() override {
        // install hands back the Ui it replaces, and TearDown puts that one back so later tests do
        // not talk to this scripted one.
        previous_ = ui::install(&scripted_);
        // The user's remembered zoom lives in a settings file of the tests, empty at each start.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(ui::userSettingsFile());
    }
    void TearDown() override { ui::install(previous_); }

    ui::ScriptedUi scripted_;
    ui::Ui* previous_ = nullptr;
    QTemporaryDir dir_;
};

TEST_F(Preview, OpensMaximisedAtFullSizeAndPages) {
    PreviewDialog dialog(threePages());
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.zoom(), 1.0);
    auto* label = dialog.findChild<QLabel*>("PageLabel");
    EXPECT_EQ(label->text(), "Página 1 de 3");

    auto click = [&](const char* name) { dialog.findChild<QPushButton*>(name)->click(); };
    click("BtnNext");
    EXPECT_EQ(dialog.currentPage(), 1);
    click("BtnLast");
    // Next on the last page keeps the index at 2, and Prior on the first page, below, keeps it at
    // 0.
    click("BtnNext");
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(label->text(), "Página 3 de 3");
    click("BtnFirst");
    click("BtnPrior");
    EXPECT_EQ(dialog.currentPage(), 0);

    auto* view = dialog.findChild<QScrollArea*>()->widget();
    const int width100 = view->width();
    dialog.setZoom(2.0);
    // At zoom 2 the page widget is twice its full-size width, within a pixel of rounding.
    EXPECT_NEAR(view->width(), 2 * width100, 1);
    EXPECT_EQ(dialog.findChild<QComboBox*>("ZoomBox")->currentText(), "200 %");
}

// "Ajustar a la pagina" shows the whole page, "Ajustar al ancho" the page's width, following the window's
// size; the next preview opens at the zoom the user chose last.
TEST_F(Preview, FitsThePageOrItsWidthAndRemembersTheLastZoom) {
    auto choose = [](PreviewDialog& d, const QString& text) {
        auto* box = d.findChild<QComboBox*>("ZoomBox");
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, so it is emitted by hand to act as a user's
        // choice, which is what the dialog remembers.
        Q_EMIT box->activated(i);
        QCoreApplication::processEvents(); // the scroll area sets its scroll bars
    };
    {
        PreviewDialog dialog(threePages());
        // The window leaves its maximised state so that resize takes effect.
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(900, 700);
        dialog.show();
        auto* scroll = dialog.findChild<QScrollArea*>();
        auto* view = scroll->widget();
        choose(dialog, "Ajustar a la pagina");
        EXPECT_EQ(dialog.fit(), PreviewDialog::Fit::Page);
        const QSize room = scroll->maximumViewportSize();
        EXPECT_LE(view->height(), room.height() + 1);
        EXPECT_GE(view->height(), room.height() - 2);
        dialog.resize(1200, 500); // smaller height: the page follows it
        QCoreApplication::processEvents();
        EXPECT_LE(view->height(), scroll->maximumViewportSize().height() + 1);
        EXPECT_GE(view->height(), scroll->maximumViewportSize().height() - 2);

        choose(dialog, "Ajustar al ancho");
        EXPECT_EQ(dialog.fit(), PreviewDialog::Fit::Width);
        EXPECT_LE(view->width(), scroll->viewport()->width() + 1);
        EXPECT_GE(view->width(), scroll->viewport()->width() - 2);
        EXPECT_EQ(dialog.findChild<QComboBox*>("ZoomBox")->currentText(), "Ajustar al ancho");
    }
    {
        PreviewDialog again(threePages());
        // The second dialog opens with the fit to width chosen in the first one.
        EXPECT_EQ(again.fit(), PreviewDialog::Fit::Width);
        choose(again, "150 %");
    }
    PreviewDialog third(threePages());
    EXPECT_EQ(third.fit(), PreviewDialog::Fit::None);
    EXPECT_EQ(third.zoom(), 1.5);
    third.setZoom(0.5); // set by the program, not chosen: not remembered
    // The temporary dialog still opens at 1.5, the last zoom chosen in the combo box.
    EXPECT_EQ(PreviewDialog(threePages()).zoom(), 1.5);
}

TEST_F(Preview, SavesPdfByDefaultOrTextAndReportsFailures) {
    PreviewDialog dialog(threePages());
    // The scripted file dialog answers in turn: a name with no extension, a .txt name, an empty
    // name for cancel, and a path that cannot be written.
    scripted_.fileNames << dir_.filePath("calendario") << dir_.filePath("hojas.txt") << ""
                        << "/nonexistent-dir/x.pdf";
    EXPECT_TRUE(dialog.save());
    // The name without an extension was saved as PDF with ".pdf" added.
    EXPECT_EQ(pdfPages(dir_.filePath("calendario.pdf")), 3);

    EXPECT_TRUE(dialog.save());
    QFile text(dir_.filePath("hojas.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The .txt name gets the text dump: a form feed between pages and a newline after each row.
    EXPECT_EQ(QString::fromUtf8(text.readAll()), "Hoja 1\n\fHoja 2\n\fHoja 3\n");

    EXPECT_FALSE(dialog.save()) << "cancelled";
    EXPECT_FALSE(dialog.save());
    // The cancelled save reports nothing, so the one error comes from the unwritable path and
    // names it.
    ASSERT_EQ(scripted_.errors().size(), 1);
    EXPECT_TRUE(scripted_.errors()[0].contains("/nonexistent-dir/x.pdf"));
}

TEST_F(Preview, GoesThroughTheUiLayer) {
    preview(threePages());
    // preview() shows the dialog as a modal entry titled with the document title.
    EXPECT_EQ(scripted_.texts(ui::ScriptedUi::Entry::Modal), QStringList{"Calendario"});
}

TEST_F(Preview, PrintsThePrintersPageRange) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("impreso.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(printDocument(threePages(), printer));
    // The range from page 2 to page 3 prints two of the three pages.
    EXPECT_EQ(pdfPages(dir_.filePath("impreso.pdf")), 2);
}

} // namespace
