/*
 * Lays out a game's scoring sheet, with each club's lines starting on a new landscape page. Each
 * batter gets a row with turn, name, position, inning entered and ten inning cells, and the
 * pitchers of record follow in the summary band. TFrRepHoja_ANOTACION opens the game's heading
 * (QryResultados) for the score in the page header, and QryEstadisticas, by game number, for the
 * lines. definition() combines the page header, a group keyed on CODIGO_EQUIPO, and a detail band.
 * In that band each inning cell layers the notation and an out box over the celdaInning() diamond.
 */
#include "competition/RepHojaAnotacion.h"

#include "competition/ResultsData.h"
#include "competition/ResultsQueries.h"
#include "reports/Styles.h"

#include <QPainter>

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::Navy;
using reports::whiteOnNavy;

// Columns in millimetres: turn, player, position, inning entered, then ten inning cells.
constexpr double Turno = 12, Jugador = 52, Posicion = 16, Inn = 10;
// 90 mm of fixed columns before the first inning cell.
constexpr double CellsLeft = Turno + Jugador + Posicion + Inn;
constexpr double CellHeight = 13;
// The ten inning cells split what the fixed columns leave. With a content width of mm(260), each
// cell is (260 − 90) / 10 = mm(17).
double cellWidth(double contentWidth) {
    return (contentWidth / 10.0 - mm(CellsLeft) / 10.0);
}
// Fields INNING_01 to INNING_10; the number is zero-padded to two digits, so 3 gives INNING_03.
QString inningField(int n) {
    return QStringLiteral("INNING_%1").arg(n, 2, 10, QLatin1Char('0'));
}
// Same padding: OUT_INN_01 to OUT_INN_10.
QString outField(int n) {
    return QStringLiteral("OUT_INN_%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Draws an inning cell's background, 160 × 130 px: a grey-blue diamond with home at the bottom
// centre. A filled 10 px square marks first, second and third, with none at home. batterBand
// builds it once and reuses it for all ten cells.
QImage celdaInning() {
    QImage image(160, 130, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 170, 190), 3));
    const QPointF home(80, 115), first(125, 70), second(80, 25), third(35, 70);
    p.drawPolygon(QPolygonF{home, first, second, third});
    p.setBrush(QColor(170, 170, 190));
    for (const QPointF& base : {first, second, third})
        p.drawRect(QRectF(base - QPointF(5, 5), QSizeF(10, 10)));
    return image;
}

namespace {

// Page header: the club's logo and the league's, the title, the score, date, umpire and club.
Band sheetHeader(const reports::ReportFrame& frame, const report::PageSetup& page, const db::Query& heading) {
    const double width = page.contentWidth();
    // Reads visitor, runs, then home club, runs, for example "A 5 |  B 3". It is taken from the
    // heading query when the definition is built, not from the rows.
    const QString score = heading.text(QStringLiteral("EquipoVisitante")) + QStringLiteral(" ") +
                          heading.text(QStringLiteral("CarVis")) + QStringLiteral(" |  ") +
                          heading.text(QStringLiteral("EquipoHomeClub")) + QStringLiteral(" ") +
                          heading.text(QStringLiteral("CarHom"));

    reports::HeaderOptions options;
    options.subtitles = {{QStringLiteral("QRLabelTitulo"), QStringLiteral("HOJA DE ANOTACION"), 14},
                         {QStringLiteral("QRExprMarcador"), score, 12}};
    options.left = reports::HeaderImage{reports::HeaderImage::TeamLogo, QStringLiteral("QRImageLogoEquipo")};
    options.right = reports::HeaderImage{reports::HeaderImage::LeagueLogo, QStringLiteral("QRImageLogoLiga")};
    // The field named here picks the club logo on the left.
    options.teamField = QStringLiteral("CODIGO_EQUIPO");
    options.below = mm(12);
    Band header = frame.pageHeader(page, options);
    const double common = reports::rowsTop(header, options);
    // The date comes from each record's FECHA, after its caption.
    Element fecha = report::computed(
        QStringLiteral("QRExprFecha"), QRectF(0, common, width / 2, mm(5)), [](const report::Record& r) {
            return QStringLiteral("Juego de Fecha: ") + report::displayText(r.value(QStringLiteral("FECHA")));
        });
    fecha.font = report::font(9, true);
    header.elements.push_back(fecha);
    Element arbitro = report::label(QStringLiteral("QRLabelArbitro"),
                                    QRectF(width / 2, common, mm(20), mm(5)), QStringLiteral("ARBITRO:"));
    arbitro.font = report::font(9, true);
    header.elements.push_back(arbitro);
    Element arbitro1 = report::fieldText(QStringLiteral("QRDBTextArbitro1"),
                                         QRectF(width / 2 + mm(20), common, width / 2 - mm(20), mm(5)),
                                         QStringLiteral("ARBITRO1"));
    arbitro1.font = report::font(9);
    header.elements.push_back(arbitro1);
    Element equipo =
        report::fieldText(QStringLiteral("QRDBTextNombreEquipo"), QRectF(0, common + mm(6), width, mm(7)),
                          QStringLiteral("NOMBRE_EQUIPO"));
    equipo.font = report::font(12, true);
    equipo.color = Qt::white;
    equipo.background = Navy;
    equipo.alignment = Qt::AlignCenter;
    header.elements.push_back(equipo);
    return header;
}

// A new page for each club, with the headings of the lines.
report::Group clubGroup(double width) {
    const double cell = cellWidth(width);
    report::Group club;
    club.name = QStringLiteral("QRGroup2");
    club.key = report::Group::onField(QStringLiteral("CODIGO_EQUIPO"));
    // Each club starts on a new page, and its headings repeat on any further page.
    club.newPageOnChange = true;
    club.reprintOnNewPage = true;
    Band& ch = club.header;
    ch.name = QStringLiteral("QRGroup2");
    ch.height = mm(6);
    ch.keepWithNext = true;
    double x = 0;
    // The four fixed headings are laid left to right, each starting where the previous one ends.
    for (const auto& [text, w] :
         std::vector<std::pair<QString, double>>{{QStringLiteral("TURNO"), mm(Turno)},
                                                 {QStringLiteral("JUGADOR"), mm(Jugador)},
                                                 {QStringLiteral("POSICION"), mm(Posicion)},
                                                 {QStringLiteral("INN"), mm(Inn)}}) {
        ch.elements.push_back(whiteOnNavy(QStringLiteral("QRLabel") + text, QRectF(x, 0, w, mm(6)), text, 8));
        x += w;
    }
    // Inning headings line up with the detail cells by the same rule, CellsLeft + (n − 1)·cell.
    for (int n = 1; n <= 10; ++n)
        ch.elements.push_back(whiteOnNavy(QStringLiteral("QRLabelInn%1").arg(n),
                                          QRectF(mm(CellsLeft) + (n - 1) * cell, 0, cell, mm(6)),
                                          QString::number(n), 8));
    Band footer;
    footer.name = QStringLiteral("QR_FOOTER");
    footer.height = mm(2);
    // An empty 2 mm footer, leaving only a gap after each club's lines.
    club.footer = footer;
    return club;
}

// A line per batter: turn, name, position, inning entered, then each inning's cell.
Band batterBand(double width) {
    const double cell = cellWidth(width);
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(CellHeight);
    Element turno = report::fieldText(QStringLiteral("QRDBTextOrdenBat"),
                                      QRectF(0, 0, mm(Turno), mm(CellHeight)), QStringLiteral("ORDEN_BAT"));
    turno.font = report::font(11, true);
    turno.color = Qt::white;
    turno.background = Navy;
    turno.alignment = Qt::AlignCenter;
    detail.elements.push_back(turno);
    const auto textCell = [&](const QString& name, double left, double w, const QString& field) {
        Element e = report::fieldText(name, QRectF(left, mm(1), w, mm(CellHeight - 2)), field);
        e.font = report::font(9, true);
        e.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        e.frame = report::Frame{false, true, false, false, QColor(200, 200, 210)};
        detail.elements.push_back(e);
    };
    textCell(QStringLiteral("QRDBTextJugador"), mm(Turno + 1), mm(Jugador - 1),
             QStringLiteral("NOMBRE_JUGADOR"));
    textCell(QStringLiteral("QRDBTextPosicion"), mm(Turno + Jugador), mm(Posicion),
             QStringLiteral("POSICION"));
    textCell(QStringLiteral("QRDBTextInningEntra"), mm(Turno + Jugador + Posicion), mm(Inn),
             QStringLiteral("INNING_ENTRA"));
    // Centres the last two cells added, position and inning entered. This depends on the order of
    // the textCell calls above.
    detail.elements[detail.elements.size() - 1].alignment = Qt::AlignCenter;
    detail.elements[detail.elements.size() - 2].alignment = Qt::AlignCenter;
    const QImage picture = celdaInning();
    for (int n = 1; n <= 10; ++n) {
        const double left = mm(CellsLeft) + (n - 1) * cell;
        Element back = report::picture(QStringLiteral("QRImageCelda%1").arg(n),
                                       QRectF(left, 0, cell, mm(CellHeight)), picture);
        back.frame = report::Frame::all();
        back.frame.color = QColor(200, 200, 210);
        detail.elements.push_back(back);
        Element notation = report::fieldText(
            inningField(n), QRectF(left + mm(0.5), mm(0.5), cell - mm(1), mm(8)), inningField(n));
        notation.font = report::font(8, true, true);
        notation.wordWrap = true; // two plate appearances in one inning
        notation.alignment = Qt::AlignHCenter | Qt::AlignTop;
        detail.elements.push_back(notation);
        // The out box sits at the cell's lower left, 13 − 5 = 8 mm down and 4 mm square; the out
        // number is drawn in the same box.
        Element box = report::rectangle(QRectF(left + mm(0.8), mm(CellHeight - 5), mm(4), mm(4)));
        box.name = QStringLiteral("QRShapeOut%1").arg(n);
        box.background = Qt::white;
        detail.elements.push_back(box);
        Element out = report::fieldText(outField(n), QRectF(left + mm(0.8), mm(CellHeight - 5), mm(4), mm(4)),
                                        outField(n));
        out.font = report::font(7, true);
        out.alignment = Qt::AlignCenter;
        detail.elements.push_back(out);
    }
    // For each inning, a notation starting with 'H' prints red and any other notation navy. The
    // out box and its number show only when that inning's OUT_INN field is non-empty. Both cases
    // are set every time, so nothing carries over from the previous batter.
    detail.beforePrint = [](report::BandEvent& event) {
        for (int n = 1; n <= 10; ++n) {
            const QString notation = event.record.value(inningField(n)).toString();
            event.band.element(inningField(n))->color =
                notation.startsWith(QLatin1Char('H')) ? QColor(Qt::red) : Navy;
            const bool out = !event.record.value(outField(n)).toString().isEmpty();
            event.band.element(QStringLiteral("QRShapeOut%1").arg(n))->visible = out;
            event.band.element(outField(n))->visible = out;
        }
    };
    return detail;
}

// The pitchers of record.
Band pitchersBand() {
    Band summary;
    summary.name = QStringLiteral("QRBand1");
    summary.height = mm(20);
    const std::vector<std::pair<QString, QString>> pitchers{
        {QStringLiteral("Pitcher Ganador:"), QStringLiteral("P_Ganador")},
        {QStringLiteral("Pitcher Perdedor:"), QStringLiteral("P_Perdedor")},
        {QStringLiteral("Juego Salvado:"), QStringLiteral("P_Salvado")}};
    for (size_t i = 0; i < pitchers.size(); ++i) {
        // Rows 6 mm apart from 2 mm down, at 2, 8 and 14 mm, inside the 20 mm band.
        const double y = mm(2 + 6 * i);
        Element caption = report::label(QStringLiteral("QRLabel") + pitchers[i].second,
                                        QRectF(0, y, mm(35), mm(5)), pitchers[i].first);
        caption.font = report::font(10, true);
        caption.color = Navy;
        summary.elements.push_back(caption);
        Element name = report::fieldText(QStringLiteral("QRDBText") + pitchers[i].second,
                                         QRectF(mm(36), y, mm(100), mm(5)), pitchers[i].second);
        name.font = report::font(10);
        summary.elements.push_back(name);
    }
    return summary;
}

} // namespace

report::Document TFrRepHoja_ANOTACION::run(const login::LeagueContext& league, const JuegoInput& input) {
    return TFrRepHoja_ANOTACION(league, input).run();
}

TFrRepHoja_ANOTACION::TFrRepHoja_ANOTACION(const login::LeagueContext& league, JuegoInput input)
    : frame(league), input_(std::move(input)) {
    // Only sets SQL; the queries open in run().
    QryEstadisticas.setSql(competition::sqlHojaAnotacion());
    QryResultados.setSql(competition::sqlEncabezadoJuego());
}

report::Document TFrRepHoja_ANOTACION::run() {
    return frame.run(
        {QryEstadisticas, {&QryResultados}},
        [&](db::Query& q) {
            // The lines take only the game number, while the heading also needs the series.
            q.setParam(QStringLiteral("Xnum_Juego"), input_.numJuego);
            competition::abrirEncabezadoJuego(QryResultados, input_.serie, input_.numJuego);
        },
        [this] { return definition(); });
}

report::ReportDefinition TFrRepHoja_ANOTACION::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("HOJA DE ANOTACION");
    def.page.orientation = report::Orientation::Landscape;
    const double width = def.page.contentWidth();
    def.pageHeader = sheetHeader(frame, def.page, QryResultados);
    def.groups.push_back(clubGroup(width));
    def.detail = batterBand(width);
    // The pitchers of record go in the summary band, not in the club group.
    def.summary = pitchersBand();
    def.pageFooters.push_back(frame.pageFooter(def.page));
    return def;
}
