/*
 * Builds the report elements that the two MVP reports share. addKindIcons places both icons in the
 * same box. showPlayer, run for each printed record, hides one of the icons and loads the player's
 * photo into QRImage2. Because showPlayer finds elements by name and dereferences them, the band
 * must already hold both icons and QRImage2.
 */
#include "competition/MvpBands.h"

#include "reports/Artwork.h"

namespace competition {

report::Element whiteField(const QString& name, QRectF box, const QString& field, double pointSize,
                           const QColor& background) {
    report::Element e = report::fieldText(name, box, field);
    e.font = report::font(pointSize, true);
    e.color = Qt::white;
    e.background = background;
    e.alignment = Qt::AlignCenter;
    return e;
}

report::Element puntos(const QString& name, QRectF box, const QString& suffix) {
    return report::computed(name, box, [suffix](const report::Record& r) {
        // Total_Puntos is read as a double and shown through displayText before the suffix.
        return report::displayText(r.value(QStringLiteral("Total_Puntos")).toDouble()) + suffix;
    });
}

void addKindIcons(report::Band& band, QRectF box) {
    band.elements.push_back(
        report::picture(QStringLiteral("QRImage_Bateador"), box, reports::artwork::batter()));
    band.elements.push_back(
        report::picture(QStringLiteral("QRImage_Pitcher"), box, reports::artwork::pitcher()));
}

void showPlayer(const reports::WebImages& images, report::BandEvent& event, bool batter) {
    event.band.element(QStringLiteral("QRImage_Bateador"))->visible = batter;
    event.band.element(QStringLiteral("QRImage_Pitcher"))->visible = !batter;
    images.FetchWebImage(images.playerPhoto(event.record.value(QStringLiteral("Codigo")).toString()),
                         net::ImageKind::Jpeg, *event.band.element(QStringLiteral("QRImage2")));
}

} // namespace competition
