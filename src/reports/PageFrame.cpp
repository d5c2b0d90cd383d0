/*
 * Builds the page header and footer bands that reports share. The header stacks the league name,
 * its subtitles and an optional "Powered By" line between up to two side pictures, then closes
 * with a line. Its height is used later by rowsTop to place the rows. Web logos are not loaded
 * while the band is built: a beforePrint handler fetches them by element name for each record. The
 * footer holds the page number, the contact line (which may have its web address removed), the
 * mark and the print date and time.
 */
#include "reports/PageFrame.h"

#include "reports/Artwork.h"

#include <QRegularExpression>
#include <algorithm>

namespace reports {

using report::Band;
using report::Element;
using report::FontSpec;
using report::Length;
using report::mm;

namespace {

const QString PoweredByText = QStringLiteral("Powered By KELMARO");

// Height of a one-line label for a font size, with room for descenders.
Length lineHeight(double pointSize) {
    // For example, 10 pt gives 14.5 points of height.
    return pointSize * report::kPoint * 1.45;
}

FontSpec boldItalic(double pointSize, const QString& family = QStringLiteral("Arial")) {
    FontSpec f;
    f.family = family;
    f.pointSize = pointSize;
    f.bold = true;
    f.italic = true;
    return f;
}

Element headerPicture(const HeaderImage& h, QRectF box) {
    // Only the product mark is known now. The other pictures start empty and are filled by the
    // beforePrint handler below.
    Element e = report::picture(h.name, box, h.content == HeaderImage::Mark ? artwork::mark() : QImage());
    e.visible = h.visible;
    return e;
}

} // namespace

Band pageHeader(const report::PageSetup& page, const QString& nombreLiga, const WebImages& images,
                const HeaderOptions& options) {
    const Length width = page.contentWidth();
    const QSizeF logo(mm(25), mm(20));
    const Length top = mm(1);
    // Texts are centred between the pictures; both sides are kept free so they stay centred on the page.
    const Length side = (options.left || options.right) ? logo.width() + mm(2) : 0;
    const QRectF textArea(side, top, width - 2 * side, 0);

    Band band;
    band.name = QStringLiteral("PageHeaderBand1");
    Length y = top;
    Element name = report::label(
        NombreLiga, QRectF(textArea.left(), y, textArea.width(), lineHeight(options.leagueNameSize)),
        nombreLiga);
    name.font = boldItalic(options.leagueNameSize);
    name.color = Navy;
    name.alignment = Qt::AlignHCenter | Qt::AlignTop;
    band.elements.push_back(name);
    y += name.box.height();
    for (const Subtitle& s : options.subtitles) {
        // Kept between 12 and 16 points: 10 becomes 12 and 18 becomes 16.
        const double size = std::clamp(s.pointSize, 12.0, 16.0);
        Element e =
            report::label(s.name, QRectF(textArea.left(), y, textArea.width(), lineHeight(size)), s.text);
        e.font = boldItalic(size);
        // Any colour other than Red is drawn in dark red (128, 0, 0).
        e.color = s.tinta == Subtitle::Red ? QColor(Qt::red) : QColor(128, 0, 0);
        e.alignment = Qt::AlignHCenter | Qt::AlignTop;
        band.elements.push_back(e);
        y += e.box.height();
    }
    if (options.left)
        band.elements.push_back(headerPicture(*options.left, QRectF(QPointF(0, top), logo)));
    if (options.right)
        band.elements.push_back(
            headerPicture(*options.right, QRectF(QPointF(width - logo.width(), top), logo)));
    if (options.left || options.right)
        y = std::max(y, top + logo.height());
    if (options.poweredBy) {
        Element e = report::label(PoweredBy, QRectF(width - mm(60), y, mm(60), lineHeight(8)), PoweredByText);
        e.font = boldItalic(8, QStringLiteral("Arial Narrow"));
        e.alignment = Qt::AlignRight | Qt::AlignTop;
        band.elements.push_back(e);
        y += e.box.height();
    }
    // Content height plus `below` plus 2 mm, unless options.height asks for more; rowsTop relies
    // on this formula.
    band.height = std::max(options.height, y + options.below + mm(2));
    // Drawn one unit above the band's bottom edge, so the line falls inside the band.
    band.elements.push_back(report::hLine(QRectF(0, band.height - 1, width, 0)));

    std::vector<HeaderImage> fetched;
    // Goes over both optional sides; only pictures that are not the mark need fetching at print
    // time.
    for (const auto& h : {options.left, options.right})
        if (h && h->content != HeaderImage::Mark)
            fetched.push_back(*h);
    if (!fetched.empty()) {
        // Captured by value, so the handler does not depend on `options` or this call once the
        // band is returned.
        band.beforePrint = [images, fetched, teamField = options.teamField](report::BandEvent& event) {
            for (const HeaderImage& h : fetched) {
                // Found by name at print time, so each header picture must have a name no other
                // element of the band uses.
                Element* target = event.band.element(h.name);
                if (h.content == HeaderImage::LeagueLogo)
                    images.FetchWebImage(images.leagueLogo(), net::ImageKind::Png, *target);
                else
                    images.FetchWebImage(images.teamLogoHeader(event.record.value(teamField).toString()),
                                         net::ImageKind::Jpeg, *target);
            }
        };
    }
    return band;
}

Band pageFooter(const report::PageSetup& page, const QString& contactLine, const FooterOptions& options) {
    const Length width = page.contentWidth();
    const Length y = mm(1.5);
    const Length h = lineHeight(10);
    const Length right = mm(44); // date and time
    const Length left = mm(32);  // "Pag.No." and the number

    Band band;
    band.name = QStringLiteral("PageFooterBand1");
    band.height = std::max(options.height, y + h);
    band.elements.push_back(report::hLine(QRectF(0, 1, width, 0)));

    Element pagNo = report::label(PagNo, QRectF(0, y, mm(15), h), QStringLiteral("Pag.No."));
    Element number = report::pageNumber(QRectF(mm(15), y, left - mm(15), h));
    number.name = PageNumber;
    // The elements are always added, even when hidden, so that they can be found by name.
    pagNo.visible = number.visible = options.pageNumber;
    band.elements.push_back(pagNo);
    band.elements.push_back(number);

    const QString contact = options.webAddress ? contactLine.trimmed() : withoutWebAddress(contactLine);
    const Length markSide = options.mark ? mm(6) : 0;
    // Width is what remains between the page-number and date columns, less the mark and 1 mm. On a
    // 190 mm page with the mark this is 190 - 32 - 44 - 6 - 1 = 107 mm.
    Element powered = report::label(
        PoweredBy, QRectF(left, y + mm(0.3), width - left - right - markSide - mm(1), lineHeight(9)),
        contact.isEmpty() ? PoweredByText : PoweredByText + QStringLiteral("  ") + contact);
    powered.font = boldItalic(9, QStringLiteral("Arial Narrow"));
    powered.alignment = Qt::AlignHCenter | Qt::AlignTop;
    band.elements.push_back(powered);
    if (options.mark)
        band.elements.push_back(report::picture(
            FooterMark, QRectF(width - right - markSide, mm(0.7), markSide, markSide), artwork::mark()));

    Element date = report::printDate(QRectF(width - right, y, mm(22), h));
    // The date's 22 mm box ends at width - 22 mm and the time fills the last 20 mm, which leaves a
    // 2 mm gap between them.
    Element time = report::printTime(QRectF(width - mm(20), y, mm(20), h));
    date.name = PrintDate;
    time.name = PrintTime;
    for (Element* e : {&date, &time}) {
        e->alignment = Qt::AlignRight | Qt::AlignTop;
        e->visible = options.dateTime;
        band.elements.push_back(*e);
    }
    return band;
}

report::Length rowsTop(const Band& header, const HeaderOptions& options) {
    // Reverses the header's height formula. With 30 mm of content and below = 5 mm, the height is
    // 37 mm and the rows start at 30 mm; a larger options.height moves the rows down.
    return header.height - mm(2) - options.below;
}

QString withoutWebAddress(const QString& contactLine) {
    static const QRegularExpression address(QStringLiteral("(https?://|www\\.)\\S*"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A separator needs spaces on both sides: "A - B" is split, "A-B" is not.
    static const QRegularExpression separator(QStringLiteral("\\s+[-/|,;]\\s+"));
    // The line is kept in its parts between spaced separators; parts that were only an address go.
    const QRegularExpressionMatch first = separator.match(contactLine);
    // The first separator found, trimmed (for example "-" or "/"), joins all the parts that are
    // kept.
    const QString joint = first.hasMatch() ? first.captured().simplified() : QString();
    QStringList kept;
    for (const QString& part : contactLine.split(separator)) {
        const QString rest = QString(part).remove(address).simplified();
        if (!rest.isEmpty())
            kept << rest;
    }
    // "A / <address> / B" becomes "A / B". Without a separator the line has one part, so the empty
    // joint is never used.
    return kept.join(QLatin1Char(' ') + joint + QLatin1Char(' '));
}

void addBeforePrint(Band& band, report::BandHandler handler) {
    // A band with no handler simply takes this one.
    if (!band.beforePrint) {
        band.beforePrint = std::move(handler);
        return;
    }
    // The existing handler runs first and the new one after it, both with the same event, so the
    // new one sees what the first changed.
    band.beforePrint = [first = std::move(band.beforePrint),
                        then = std::move(handler)](report::BandEvent& e) {
        first(e);
        then(e);
    };
}

} // namespace reports
