#include "competition/RepStanding.h"

#include "competition/StandingData.h"
#include "competition/StandingQueries.h"
#include "reports/Artwork.h"

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::Navy;

// Columns of the heading row and the detail band: x and width in millimetres.
struct Column {
    QString heading;
    QString field;
    double x, width;
};
const std::vector<Column>& columns() {
    static const std::vector<Column> c{
        {QStringLiteral("E Q U I P O S"), QStringLiteral("Nombre"), 12, 76},
        {QStringLiteral("G"), QStringLiteral("JG"), 88, 15},
        {QStringLiteral("P"), QStringLiteral("JP"), 103, 15},
        {QStringLiteral("E"), QStringLiteral("Empate"), 118, 15},
        {QStringLiteral("PTOS."), QStringLiteral("Puntos"), 133, 18},
        {QStringLiteral("DIF."), QStringLiteral("QR_DIF"), 151, 18},
        {QStringLiteral("PORC."), QStringLiteral("Porc"), 169, 21.5},
    };
    return c;
}

Band legendBand(const report::PageSetup& page) {
    Band band;
    band.name = QStringLiteral("QRBand1");
    band.height = mm(22);
    const double x = page.contentWidth() / 2 - mm(30);
    const QStringList lines{QStringLiteral("Detalle de Puntos"), QStringLiteral("GANADOS (G) = 3"),
                            QStringLiteral("EMPATE (E) = 1"), QStringLiteral("PERDIDOS (P) = 0")};
    for (int i = 0; i < lines.size(); ++i) {
        Element e = report::label(QStringLiteral("QRLabelPuntos%1").arg(i),
                                  QRectF(x, mm(1 + 5 * i), mm(60), mm(5)), lines[i]);
        e.font = report::font(9, i == 0);
        e.color = i == 0 ? Navy : QColor(Qt::black);
        band.elements.push_back(e);
    }
    return band;
}

} // namespace

QString tituloSerieCategoria(const QString& descripcionSerie, const QString& textoCategoria) {
    return descripcionSerie + QStringLiteral("(CATEGORIA: ") + textoCategoria.mid(2, 20) +
           QStringLiteral(")");
}

report::Document TFRepSTANDING::run(const login::LeagueContext& league, const StandingInput& input) {
    return TFRepSTANDING(league, input).run();
}

TFRepSTANDING::TFRepSTANDING(const login::LeagueContext& league, StandingInput input)
    : frame(league), input_(std::move(input)) {
    QryStanding.setSql(competition::sqlStanding());
    QryStanding.afterOpen = [this](db::Query&) { QryStandingAfterOpen(); };
}

void TFRepSTANDING::QryStandingAfterOpen() {
    Xptos_1ro = QryStanding.isEmpty() ? 0 : QryStanding.asInt(QStringLiteral("Puntos"));
}

report::Document TFRepSTANDING::run() {
    return frame.run(
        {QryStanding, {}},
        [&](db::Query& q) {
            competition::parametrosStanding(q, input_.serie, input_.categoria, input_.division);
        },
        [this] { return definition(); },
        [](const db::Query& rows, const reports::WebImages& images) {
            return reports::picturesOfRows(rows, QStringLiteral("CodigoEquipo"), images,
                                           &reports::WebImages::teamLogo);
        });
}

report::ReportDefinition TFRepSTANDING::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Reporte de Standing (PUNTOS)");
    const report::PageSetup& page = def.page; // Letter, portrait, one column
    const double width = page.contentWidth();

    // Common header, then the division and the framed heading row under it.
    reports::HeaderOptions options;
    options.subtitles = {{QStringLiteral("QRLabelTitulo"), QStringLiteral("S T A N D I N G"), 14},
                         {QStringLiteral("QR_SERIE"), input_.QR_SERIE, 12}};
    options.left = reports::HeaderImage{};
    options.right = reports::HeaderImage{reports::HeaderImage::Mark, QStringLiteral("QRImage1")};
    options.below = mm(14);
    Band header = frame.pageHeader(page, options);
    const double common = reports::rowsTop(header, options);
    Element division = report::fieldText(QStringLiteral("QRDBTextDivision"), QRectF(0, common, width, mm(6)),
                                         QStringLiteral("Division"));
    division.font = report::font(11, true);
    division.color = Navy;
    division.alignment = Qt::AlignHCenter | Qt::AlignTop;
    header.elements.push_back(division);
    Element frameRow = report::rectangle(QRectF(0, common + mm(7), width, mm(7)));
    frameRow.background = QColor(230, 230, 240);
    header.elements.push_back(frameRow);
    for (const Column& c : columns()) {
        Element h = report::label(QStringLiteral("QRLabel") + c.field,
                                  QRectF(mm(c.x), common + mm(8), mm(c.width), mm(5)), c.heading);
        h.font = report::font(9, true);
        h.alignment = (c.field == QStringLiteral("Nombre") ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
        header.elements.push_back(h);
    }
    def.pageHeader = header;

    report::Group byDivision;
    byDivision.name = QStringLiteral("QRGroup1");
    byDivision.key = report::Group::onField(QStringLiteral("Division"));
    byDivision.header.name = QStringLiteral("QRGroup1");
    byDivision.header.height = mm(2);
    def.groups.push_back(byDivision);

    Band& detail = def.detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(9);
    detail.elements.push_back(
        report::picture(QStringLiteral("QRImage3"), QRectF(mm(1), mm(0.5), mm(9), mm(8))));
    for (const Column& c : columns()) {
        const QRectF box(mm(c.x), mm(2), mm(c.width), mm(5));
        Element e = c.field == QStringLiteral("QR_DIF")
                        ? report::label(c.field, box, QString())
                        : report::fieldText(QStringLiteral("QRDBText") + c.field, box, c.field);
        e.font = report::font(10, c.field == QStringLiteral("Nombre"));
        e.alignment = (c.field == QStringLiteral("Nombre") ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
        if (c.field == QStringLiteral("JP") || c.field == QStringLiteral("QR_DIF"))
            e.color = Qt::red;
        detail.elements.push_back(e);
    }
    detail.elements.push_back(report::hLine(QRectF(0, detail.height - 1, width, 0)));
    const reports::WebImages images = frame.images();
    const int first = Xptos_1ro;
    detail.beforePrint = [images, first](report::BandEvent& event) {
        images.FetchWebImage(images.teamLogo(event.record.value(QStringLiteral("CodigoEquipo")).toString()),
                             net::ImageKind::Jpeg, *event.band.element(QStringLiteral("QRImage3")));
        event.band.element(QStringLiteral("QR_DIF"))->text =
            QString::number(first - event.record.value(QStringLiteral("Puntos")).toInt());
    };

    def.pageFooters.push_back(frame.pageFooter(page));
    def.pageFooters.push_back(legendBand(page));
    return def;
}
