/*
 * Builds the month-by-month MVP report for a year: run opens QryMVP for one calendar year, and
 * definition lays out winner cards in two columns. A group keyed on kind plus month prints its
 * header, the winner card, once for each new key. The detail band is disabled, so only each
 * group's first row appears. The card's beforePrint fills the photo and icons from the row.
 */
#include "competition/RepMVPmesXmes.h"

#include "competition/MvpBands.h"
#include "competition/MvpQueries.h"
#include "reports/Styles.h"

using report::Band;
using report::Element;
using report::mm;

namespace {

// Rows whose TIPO_JUGADOR equals this text show as pitchers; any other value shows as a batter.
const QString Lanzador = QStringLiteral("LANZADOR");

// The month's winner of a kind: the first row of its group, framed, half the page wide.
Band winnerBand(const reports::WebImages& images) {
    // A 46 mm band holding a 93 × 43 mm frame; the photo sits at the right, and the month, kind,
    // name and points at the left.
    Band band;
    band.name = QStringLiteral("QRGroup2");
    band.height = mm(46);
    band.elements.push_back(report::rectangle(QRectF(mm(1), mm(1), mm(93), mm(43))));
    competition::addKindIcons(band, QRectF(mm(3), mm(11), mm(12), mm(12)));
    band.elements.push_back(competition::whiteField(QStringLiteral("QRDBTextMES"),
                                                    QRectF(mm(2), mm(2), mm(91), mm(7)),
                                                    QStringLiteral("MES"), 12, reports::Navy));
    Element tipo = report::fieldText(QStringLiteral("QRDBTextTIPO_JUGADOR"),
                                     QRectF(mm(17), mm(14), mm(42), mm(6)), QStringLiteral("TIPO_JUGADOR"));
    tipo.font = report::font(11, true);
    tipo.color = reports::Navy;
    band.elements.push_back(tipo);
    band.elements.push_back(
        report::picture(QStringLiteral("QRImage2"), QRectF(mm(63), mm(11), mm(29), mm(31))));
    band.elements.push_back(competition::whiteField(QStringLiteral("QRDBTextNombre"),
                                                    QRectF(mm(3), mm(26), mm(58), mm(7)),
                                                    QStringLiteral("Nombre"), 10, Qt::red));
    Element puntos = competition::puntos(QStringLiteral("QRExprPuntos"), QRectF(mm(3), mm(35), mm(58), mm(7)),
                                         QStringLiteral(" Puntos "));
    puntos.font = report::font(12, true);
    puntos.alignment = Qt::AlignHCenter | Qt::AlignTop;
    band.elements.push_back(puntos);

    band.beforePrint = [images](report::BandEvent& event) {
        competition::showPlayer(images, event,
                                event.record.value(QStringLiteral("TIPO_JUGADOR")).toString() != Lanzador);
    };
    return band;
}

} // namespace

report::Document TFRepMVPmesXmes::run(const login::LeagueContext& league, const QString& year) {
    return TFRepMVPmesXmes(league, year).run();
}

TFRepMVPmesXmes::TFRepMVPmesXmes(const login::LeagueContext& league, QString year)
    : frame(league), year_(std::move(year)) {
    QryMVP.setSql(competition::sqlMVPmesXmes());
}

report::Document TFRepMVPmesXmes::run() {
    // QString::toInt gives 0 for text that is not a number. The two parameters form a half-open
    // range: January 1 of the year up to, but not including, January 1 of the next year.
    const int year = year_.toInt();
    return frame.run(
        {QryMVP, {}},
        [&](db::Query& q) {
            q.setParam(QStringLiteral("Xdesde"), QDate(year, 1, 1));
            q.setParam(QStringLiteral("Xhasta"), QDate(year + 1, 1, 1));
        },
        [this] { return definition(); },
        reports::picturesOfEachRow({{QStringLiteral("Codigo"), &reports::WebImages::playerPhoto}}));
}

report::ReportDefinition TFRepMVPmesXmes::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Jugadores del Año, Mes por Mes");
    // Two columns put the winner cards side by side; the orientation stays at its default.
    def.page.columns = 2;
    const report::PageSetup& page = def.page;

    // The product mark at the left; no league logo is fetched for this report.
    reports::HeaderOptions options;
    options.subtitles = {{QStringLiteral("QRLabel1"),
                          QStringLiteral("Jugadores (FANTASY) Mes por Mes Correspondiente al año ") + year_,
                          12}};
    options.left = reports::HeaderImage{reports::HeaderImage::Mark, QStringLiteral("QRImage1")};
    options.right.reset();
    def.pageHeader = frame.pageHeader(page, options);
    // The long title may use the room of the picture the right side does not have.
    def.pageHeader->element(QStringLiteral("QRLabel1"))->box.setRight(page.contentWidth());

    report::Group winner;
    winner.name = QStringLiteral("QRGroup2");
    // The key joins kind and month, so kind K in month M gives K followed by M; a change in either
    // one starts a new group.
    winner.key = [](const report::Record& r) {
        return QVariant(r.value(QStringLiteral("TIPO_JUGADOR")).toString() +
                        r.value(QStringLiteral("MES")).toString());
    };
    // The winner card is the group header, so it prints from the group's first row.
    winner.header = winnerBand(frame.images());
    def.groups.push_back(winner);

    def.detail.name = QStringLiteral("DetailBand1");
    def.detail.enabled = false; // the rows after each winner print nothing
    return def;
}
