#pragma once

#include "platform/report/Document.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;

class QPrinter;

namespace report {

// Prints the pages the printer's range selects (all when none is set).
bool printDocument(const Document& document, QPrinter& printer);

class PageView;

// The report preview: one page at a time, paging, zoom (fixed sizes, the whole page or the page's width
// in the window), print through the system's print dialog and save (PDF by default, or the text of the
// pages). Opens maximised at the zoom the user chose last (kept in the user's settings), 100 % at first.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Document document, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const Document& document() const { return document_; }
    int currentPage() const { return page_; } // 0-based
    double zoom() const { return zoom_; }     // 1.0 = 100 %

    void showPage(int index);
    void setZoom(double zoom);
    // A zoom that follows the window's size: the whole page, or the page's width.
    enum class Fit { None, Page, Width };
    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    // Asks for a file through the program's UI layer and writes it; errors go to its error handler.
    // Returns whether a file was written.
    bool save();
    void print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateControls();
    void applyFit();
    void chooseZoom(int index); // the user's pick in the zoom box, remembered

    Document document_;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::None;
    PageView* view_;
    QScrollArea* scroll_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
};

// Shows the preview modally through the program's UI layer; returns when it is closed.
void preview(const Document& document);

} // namespace report
