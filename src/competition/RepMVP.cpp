/*
 * Builds the day's MVP report: run opens QryMVP with the category and date, then lays it out
 * through definition, which nests a category group and a kind group around one player detail band.
 * The detail's beforePrint fills the photo, the icons and the actuacion line from the current row.
 * The kind header turns the detail on and the detail turns itself off after printing, so each kind
 * prints its first row only. actuacion turns a row's counts into one line of text, using the
 * league's innings formatter for the pitcher's innings.
 */
#include "competition/RepMVP.h"

#include "competition/MvpBands.h"
#include "competition/MvpQueries.h"
#include "reports/Styles.h"

using report::Band;
using report::Element;
using report::mm;

namespace competition {

// Walks the kind's list in order and appends each count above zero with its suffix, so a count of
// 0 or below adds nothing. Example: a batter with HITS 2, CE 1 and the rest 0 gives displayText(2)
// + " HITS  " + displayText(1) + " CE  ".
QString actuacion(const report::Record& r, const league::TextoNumero& innings) {
    using Parte = std::pair<const char*, const char*>; // column, suffix
    static const std::vector<Parte> bateo{{"HITS", " HITS  "},   {"DOBLES", " H2  "}, {"TRIPLES", " H3  "},
                                          {"HOMERUNS", " H4  "}, {"CE", " CE  "},     {"CA", " CA  "},
                                          {"BR", " BR  "},       {"SF", " SF "},      {"BB", " BB "}};
    // Wins, losses, innings, hits, earned runs, complete games, shutouts, strikeouts, walks.
    static const std::vector<Parte> picheo{
        {"HITS", " Ganado  "}, {"DOBLES", " Perdido  "},    {"TRIPLES", " EL  "},    {"HOMERUNS", " HITS  "},
        {"CE", " CL  "},       {"CA", " Juego Completo  "}, {"SF", " Blanqueada  "}, {"HB", " K "},
        {"BB", " BB "}};
    // Any TIPO other than BateadorDelDia takes the pitcher list.
    const bool bateador = r.value(QStringLiteral("TIPO")).toString() == BateadorDelDia;
    QString line;
    for (const auto& [column, suffix] : bateador ? bateo : picheo) {
        const double value = r.value(QString::fromLatin1(column)).toDouble();
        if (value <= 0)
            continue;
        // Only the pitcher's TRIPLES slot goes through `innings`; every other count uses
        // report::displayText.
        const bool el = !bateador && qstrcmp(column, "TRIPLES") == 0;
        line += (el ? innings(value) : report::displayText(value)) + QString::fromLatin1(suffix);
    }
    return line;
}

} // namespace competition

namespace {

// The detail is 62 mm tall, with a 58 mm frame that starts 1 mm down; the kind title spans its
// top, and the icons and photo sit at the left.
Band playerBand(const report::PageSetup& page) {
    const double width = page.contentWidth();
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(62);
    Element box = report::rectangle(QRectF(0, mm(1), width, mm(58)));
    detail.elements.push_back(box);
    detail.elements.push_back(competition::whiteField(QStringLiteral("QRDBTextTIPO"),
                                                      QRectF(0, mm(1), width, mm(9)), QStringLiteral("TIPO"),
                                                      16, reports::Navy));
    competition::addKindIcons(detail, QRectF(mm(4), mm(14), mm(20), mm(20)));
    detail.elements.push_back(
        report::picture(QStringLiteral("QRImage2"), QRectF(mm(28), mm(13), mm(36), mm(44))));

    // The text column starts at 70 mm and ends 4 mm before the content's right edge (70 + width −
    // 74).
    const double x = mm(70), w = width - mm(74);
    Element jugador = report::fieldText(QStringLiteral("QRDBTextJugador"), QRectF(x, mm(13), w, mm(12)),
                                        QStringLiteral("Jugador"));
    jugador.font = report::font(24, true);
    detail.elements.push_back(jugador);
    Element equipo = report::computed(
        QStringLiteral("QRExprEquipo"), QRectF(x, mm(26), w, mm(8)), [](const report::Record& r) {
            return QStringLiteral("(") + r.value(QStringLiteral("Equipo")).toString() + QStringLiteral(")");
        });
    equipo.font = report::font(14, true, true);
    detail.elements.push_back(equipo);
    // Built with no text; the detail's beforePrint writes the actuacion line into it for each row.
    Element linea = reports::whiteOnNavy(QStringLiteral("QR_Actuacion"), QRectF(x, mm(36), w, mm(8)), {}, 11);
    detail.elements.push_back(linea);
    Element puntos = competition::puntos(QStringLiteral("QRExprPuntos"), QRectF(x, mm(47), w, mm(10)),
                                         QStringLiteral(" Puntos"));
    puntos.font = report::font(20, true);
    puntos.color = Qt::red;
    detail.elements.push_back(puntos);
    return detail;
}

} // namespace

// Uses a new instance for each call, so the query and frame are never shared between runs.
report::Document TFRepMVP::run(const login::LeagueContext& league, const MvpInput& input) {
    return TFRepMVP(league, input).run();
}

TFRepMVP::TFRepMVP(const login::LeagueContext& league, MvpInput input) : frame(league), input_(input) {
    QryMVP.setSql(competition::sqlMVP());
}

// Hands the frame the query, its parameter setter, the layout callback and a photo lookup for each
// row keyed on Codigo. definition() reads QryMVP, so the layout is built through the callback
// rather than here.
report::Document TFRepMVP::run() {
    return frame.run(
        {QryMVP, {}},
        [&](db::Query& q) {
            q.setParam(QStringLiteral("Xcategoria"), input_.categoria);
            q.setParam(QStringLiteral("Xfecha"), input_.fecha);
        },
        [this] { return definition(); },
        reports::picturesOfEachRow({{QStringLiteral("Codigo"), &reports::WebImages::playerPhoto}}));
}

report::ReportDefinition TFRepMVP::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Jugadores del dia");
    def.page.orientation = report::Orientation::Landscape;
    const report::PageSetup& page = def.page;

    reports::HeaderOptions options;
    // Takes Fecha from the current row of the opened query; with no rows the subtitle ends with an
    // empty date.
    const QString fecha = QryMVP.isEmpty() ? QString() : QryMVP.text(QStringLiteral("Fecha"));
    options.subtitles = {
        {QStringLiteral("QRExprTitulo"), QStringLiteral("Jugadores MVP del dia ") + fecha, 16}};
    options.left = reports::HeaderImage{};
    options.right.reset();
    def.pageHeader = frame.pageHeader(page, options);

    report::Group categoria;
    categoria.name = QStringLiteral("QRGroupCategoria");
    categoria.key = report::Group::onField(QStringLiteral("Categoria"));
    categoria.header.name = QStringLiteral("QRGroupCategoria");
    categoria.header.height = mm(9);
    Element texto = report::computed(
        QStringLiteral("QRExprCategoria"), QRectF(0, mm(1.5), page.contentWidth(), mm(7)),
        [](const report::Record& r) {
            return QStringLiteral("Categoria: ") + r.value(QStringLiteral("Categoria")).toString();
        });
    texto.font = report::font(14, true, true);
    texto.color = reports::Navy;
    categoria.header.elements.push_back(texto);
    def.groups.push_back(categoria);

    // One player per kind: the kind's header lets the detail print once, the detail then stops itself.
    report::Group tipo;
    tipo.name = QStringLiteral("Group_BateoPicheo");
    tipo.key = report::Group::onField(QStringLiteral("TIPO"));
    tipo.header.name = QStringLiteral("Group_BateoPicheo");
    tipo.header.height = mm(2);
    // The detail's afterPrint disables it, so without this header the detail would stay off after
    // the first row of the whole report.
    tipo.header.beforePrint = [](report::BandEvent& event) { event.report.detail.enabled = true; };
    def.groups.push_back(tipo);

    def.detail = playerBand(page);
    const reports::WebImages images = frame.images();
    // Formats innings according to the league's innings setting, with displayText for the plain
    // number.
    const league::TextoNumero innings = league::textoInnings(
        frame.league().settings.innings, [](const QVariant& v) { return report::displayText(v); });
    // Captures images and innings by value so the callback stays valid after definition() returns.
    // A TIPO equal to BateadorDelDia shows the player as a batter; any other TIPO shows a pitcher.
    def.detail.beforePrint = [images, innings](report::BandEvent& event) {
        competition::showPlayer(images, event,
                                event.record.value(QStringLiteral("TIPO")).toString() ==
                                    competition::BateadorDelDia);
        event.band.element(QStringLiteral("QR_Actuacion"))->text =
            competition::actuacion(event.record, innings);
    };
    def.detail.afterPrint = [](report::BandEvent& event) { event.band.enabled = false; };
    // Clears QR_Actuacion when the report starts, so the element begins empty whatever an earlier
    // pass left in it.
    def.onStart = [](report::ReportDefinition& r) {
        r.element(QStringLiteral("QR_Actuacion"))->text.clear();
    };

    // The footer leaves out the page number, the date and time, and the web address.
    reports::FooterOptions footer;
    footer.pageNumber = false;
    footer.dateTime = false;
    footer.webAddress = false;
    def.pageFooters.push_back(frame.pageFooter(page, footer));
    return def;
}
