#pragma once

// A banded report as plain data: page setup, bands, elements and the callbacks that may change them.
// Every length is in tenths of a millimetre (Length), measured from the band's top-left corner for
// elements and from the paper's top-left corner in a laid-out Document.

#include "platform/report/Picture.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace report {

using Length = double; // tenths of a millimetre

constexpr Length mm(double millimetres) {
    return millimetres * 10.0;
}
// Font sizes are given in points; this is a point in layout units.
constexpr Length kPoint = 254.0 / 72.0;

enum class Orientation { Portrait, Landscape };

struct Margins {
    Length top = mm(2.54);
    Length bottom = mm(2.54);
    Length left = mm(12.7);
    Length right = mm(12.7);
};

struct PageSetup {
    QSizeF paper{mm(215.9), mm(279.4)}; // Letter, portrait
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    int columns = 1;
    Length columnSpacing = 0;

    QSizeF pageSize() const; // paper turned for the orientation
    Length contentWidth() const;
    Length columnWidth() const;
};

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

// Arial of a size in points, bold and italic as asked.
FontSpec font(double pointSize, bool bold = false, bool italic = false);

struct Frame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    QColor color = Qt::black;
    Length width = 2;

    bool any() const { return top || bottom || left || right; }
    static Frame all() { return {true, true, true, true}; }
};

// Values of the record a band prints for. Group footers see the last record of their own group.
class Record {
public:
    virtual ~Record() = default;
    virtual QVariant value(const QString& field) const = 0;
};

enum class ElementKind {
    Text,       // fixed caption
    Field,      // a field of the record
    Computed,   // compute(record)
    Image,      // image, set in the definition or by a callback
    Rectangle,  // outline in color, filled with background
    HLine,      // horizontal line through the middle of the box
    VLine,      // vertical line through the middle of the box
    PageNumber, // pattern: %1 page number, %2 page count
    Date,       // pattern: QDate format of the print date
    Time,       // pattern: QTime format of the print time
    Count,      // running count of printed detail bands
    Sum,        // running sum of a field over printed detail bands
};

struct Element {
    ElementKind kind = ElementKind::Text;
    QString name; // for callbacks: Band::element(name)
    QRectF box;   // relative to the band

    QString text;    // caption of Text
    QString field;   // Field and Sum
    QString pattern; // PageNumber, Date, Time
    std::function<QString(const Record&)> compute;
    std::function<QString(const QVariant&)> format; // display of Field, Sum and Count values

    FontSpec font;
    QColor color = Qt::black; // text, line and outline colour
    QColor background;        // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    Frame frame;
    Length penWidth = 2; // lines and rectangles
    bool visible = true;
    bool wordWrap = false;
    bool autoStretch = false; // wrapped text may grow the band downwards

    Picture image;
    bool stretchImage = true; // fill the box; otherwise keep the aspect ratio, centred

    bool resetAfterPrint = false; // Count and Sum: back to zero once their band has printed
    double total = 0;             // Count and Sum: running value while a report lays out
};

Element label(QString name, QRectF box, QString text);
Element fieldText(QString name, QRectF box, QString field);
Element computed(QString name, QRectF box, std::function<QString(const Record&)> compute);
Element picture(QString name, QRectF box, Picture image = {});
Element rectangle(QRectF box);
Element hLine(QRectF box);
Element vLine(QRectF box);
Element pageNumber(QRectF box, QString pattern = QStringLiteral("%1"));
Element printDate(QRectF box, QString pattern = QStringLiteral("dd/MM/yyyy"));
Element printTime(QRectF box, QString pattern = QStringLiteral("HH:mm:ss"));
Element runningCount(QString name, QRectF box, bool resetAfterPrint);
Element runningSum(QString name, QRectF box, QString field, bool resetAfterPrint);

// The default display of a value: empty for NULL, dd/MM/yyyy for dates, no trailing zeros for numbers.
QString displayText(const QVariant& value);

struct ReportDefinition;
struct Band;

// What a before-print or after-print callback sees. Changes to elements stay for the rest of the run
// (the run works on its own copy of the definition); before-print may set print = false to suppress.
struct BandEvent {
    ReportDefinition& report;
    Band& band;
    const Record& record;
    int page = 0;        // 1-based page of the document the band is about to go on (never restarted)
    bool print = true;   // before-print: false suppresses the band
    bool printed = true; // after-print: whether the band was placed
};
using BandHandler = std::function<void(BandEvent&)>;

struct Band {
    QString name;
    Length height = 0;
    std::vector<Element> elements;
    bool enabled = true;       // a disabled band is skipped, its callbacks too
    bool keepWithNext = false; // group headers: keep with the next header or the first detail
    BandHandler beforePrint;
    BandHandler afterPrint;

    Element* element(const QString& name);
};

struct Group {
    QString name;
    std::function<QVariant(const Record&)> key; // the group changes when this value changes
    Band header;
    std::optional<Band> footer;
    bool newPageOnChange = false;
    bool reprintOnNewPage = false;
    // Keeps a group on one page when it fits: given the group's first record, the height of what follows
    // its header (details and footer). A group too tall for a page starts where it is.
    std::function<Length(const Record&)> keepTogether;
    // Each value starts a new page numbered 1 again; "%2" of a page number counts the pages up to the
    // next restart, so every group prints "page n of m" of its own.
    bool restartPageNumbers = false;

    static std::function<QVariant(const Record&)> onField(QString field);
};

struct ReportDefinition {
    QString title;
    PageSetup page;
    std::optional<Band> pageHeader;   // full width, every page
    std::optional<Band> columnHeader; // top of every column
    std::vector<Group> groups;        // outermost first
    Band detail;
    std::optional<Band> summary;   // full width, after the last footers
    std::vector<Band> pageFooters; // full width, stacked at the page bottom in this order
    bool firstPageHeader = true;   // page header on page 1 too
    bool lastPageFooter = true;    // page footers on the last page too
    std::function<void(ReportDefinition&)> onStart;

    std::vector<Band*> bands(); // every band, in definition order
    Band* band(const QString& name);
    Element* element(const QString& name); // first element of that name in any band
};

} // namespace report
