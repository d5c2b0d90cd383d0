/*
 * Builds the bands shared by the standings reports and runs those reports. standingHeader lays out
 * the frame's page header with the title and series, then the division name, an optional caption
 * and a shaded row of column headings. standingDetail lays out one row per record from the same
 * StandingForm columns, so headings and values share each x and width. runStanding binds the
 * standings parameters, prefetches every row's team logo and lays the definition out over the
 * rows. gamesBehind holds the games-behind arithmetic against a first team's record.
 */
#include "competition/StandingBands.h"

#include "competition/StandingData.h"
#include "platform/report/TextMeasurer.h"

#include <cmath>

using report::Band;
using report::Element;
using report::mm;

namespace competition {

namespace {

bool isName(const QString& field) {
    return field == QLatin1String("Nombre") || field == QLatin1String("Equipo");
}

// Name columns align left and all others are centred, both top-aligned; headings and values share
// this rule.
Qt::Alignment alignmentOf(const QString& field) {
    return (isName(field) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
}

// QR_SERIE in the title's style and row, right after it; the pair is centred while it fits.
void putSerieBesideTitle(Band& header, const QString& serie) {
    // The title element is the QRLabelTitulo subtitle that standingHeader always adds; the copy
    // keeps its style and row.
    Element* title = header.element(QStringLiteral("QRLabelTitulo"));
    Element beside = *title;
    beside.name = QStringLiteral("QR_SERIE");
    beside.text = serie;
    beside.font.pointSize = 12;
    beside.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QRectF row = title->box;
    const report::QtTextMeasurer measure;
    const double gap = mm(3);
    // Each width gets 1 mm of slack. Example: title 60 mm and series 40 mm give 61 + 3 + 41 = 105
    // mm used. In a 190 mm row the pair then starts 52.5 mm left of the row's centre; a pair too
    // wide starts at the row's left edge.
    const double titleWidth = measure.width(title->text, title->font) + mm(1);
    const double used = titleWidth + gap + measure.width(serie, beside.font) + mm(1);
    const double left = used < row.width() ? row.center().x() - used / 2 : row.left();
    title->box = QRectF(left, row.top(), titleWidth, row.height());
    title->alignment = Qt::AlignLeft | Qt::AlignTop;
    // The series takes whatever remains of the row up to its right edge, after the narrowed title
    // and the gap.
    beside.box =
        QRectF(left + titleWidth + gap, row.top(), row.right() - (left + titleWidth + gap), row.height());
    header.elements.push_back(beside);
}

} // namespace

report::Document runStanding(const reports::ReportFrame& frame, db::Query& standing,
                             const StandingInput& input,
                             const std::function<report::ReportDefinition()>& definition) {
    return frame.run(
        {standing, {}},
        [&](db::Query& q) { parametrosStanding(q, input.serie, input.categoria, input.division); },
        definition,
        // Every row prints its team's logo: fetched once each, before layout.
        [](const db::Query& rows, const reports::WebImages& images) {
            return reports::picturesOfRows(rows, QStringLiteral("CodigoEquipo"), images,
                                           &reports::WebImages::teamLogo);
        });
}

Band standingHeader(const reports::ReportFrame& frame, const report::PageSetup& page,
                    const StandingForm& form) {
    const double width = page.contentWidth();
    // When there is a caption, its 5 mm row pushes the heading row down by that much.
    const double caption = form.caption ? mm(5) : 0;
    reports::HeaderOptions options;
    options.subtitles = {{QStringLiteral("QRLabelTitulo"), form.title, 14}};
    // Without serieBesideTitle, the series prints as its own subtitle line under the title.
    if (!form.serieBesideTitle)
        options.subtitles.push_back({QStringLiteral("QR_SERIE"), form.QR_SERIE, 12});
    options.left = reports::HeaderImage{};
    options.right = form.right;
    // The space reserved below the subtitles is 6 mm of division, a 1 mm gap and a 7 mm heading
    // row, plus the caption.
    options.below = mm(14) + caption;
    Band header = frame.pageHeader(page, options);
    if (form.serieBesideTitle)
        putSerieBesideTitle(header, form.QR_SERIE);

    const double common = reports::rowsTop(header, options);
    Element division = report::fieldText(QStringLiteral("QRDBTextDivision"), QRectF(0, common, width, mm(6)),
                                         QStringLiteral("Division"));
    division.font = report::font(11, true);
    division.color = reports::Navy;
    division.alignment = Qt::AlignHCenter | Qt::AlignTop;
    header.elements.push_back(division);
    if (form.caption)
        header.elements.push_back(
            reports::headingLabel(QStringLiteral("QRLabelCaption"),
                                  QRectF(mm(form.caption->x), common + mm(7), mm(form.caption->width), mm(5)),
                                  form.caption->text, 9));
    // The heading row starts 7 mm under the top of the division row, plus the caption, and each
    // heading sits 1 mm inside it.
    Element frameRow = report::rectangle(QRectF(0, common + caption + mm(7), width, mm(7)));
    frameRow.background = QColor(230, 230, 240);
    header.elements.push_back(frameRow);
    for (const reports::Column& c : form.columns) {
        Element h = report::label(QStringLiteral("QRLabel") + c.field,
                                  QRectF(mm(c.x), common + caption + mm(8), mm(c.width), mm(5)), c.heading);
        h.font = report::font(9, true);
        h.alignment = alignmentOf(c.field);
        header.elements.push_back(h);
    }
    return header;
}

report::Group divisionGroup(const QString& field) {
    report::Group byDivision;
    byDivision.name = QStringLiteral("QRGroup1");
    byDivision.key = report::Group::onField(field);
    byDivision.header.name = QStringLiteral("QRGroup1");
    // The group header is an empty 2 mm band, so it only adds a gap where the division changes.
    byDivision.header.height = mm(2);
    return byDivision;
}

Band standingDetail(const reports::ReportFrame& frame, const report::PageSetup& page,
                    const StandingForm& form) {
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(9);
    if (form.teamLogo)
        detail.elements.push_back(
            report::picture(QStringLiteral("QRImage3"), QRectF(mm(1), mm(0.5), mm(9), mm(8))));
    for (const reports::Column& c : form.columns) {
        const QRectF box(mm(c.x), mm(2), mm(c.width), mm(5));
        // A computed column takes the place of reading the field of the same name.
        const auto compute = form.computed.constFind(c.field);
        Element e = compute != form.computed.constEnd()
                        ? report::computed(c.field, box, *compute)
                        : report::fieldText(QStringLiteral("QRDBText") + c.field, box, c.field);
        e.font = report::font(10, isName(c.field));
        e.alignment = alignmentOf(c.field);
        e.color = form.colors.value(c.field, Qt::black);
        detail.elements.push_back(e);
    }
    // The line sits 1 mm above the bottom of the row.
    detail.elements.push_back(report::hLine(QRectF(0, detail.height - 1, page.contentWidth(), 0)));
    if (form.teamLogo) {
        const reports::WebImages images = frame.images();
        // The images are captured by value so the hook can run after this function returns. For
        // each record it fetches that team's logo into QRImage3 before the row prints.
        detail.beforePrint = [images](report::BandEvent& event) {
            images.FetchWebImage(
                images.teamLogo(event.record.value(QStringLiteral("CodigoEquipo")).toString()),
                net::ImageKind::Jpeg, *event.band.element(QStringLiteral("QRImage3")));
        };
    }
    return detail;
}

// Example: with the first team at 10-2 and a team at 7-5, the result is ((10 - 7) + (5 - 2)) / 2 =
// 3.0.
double gamesBehind(int w1, int l1, int w, int l) {
    const double dif = ((w1 - w) + (l - l1)) / 2.0;
    return std::round(dif * 10000) / 10000;
}

} // namespace competition
