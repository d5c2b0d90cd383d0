/*
 * Lays out and runs a game's box score. TFRepBOXSCORES opens the game's heading (QryResultados)
 * first. It then opens the line score (QryPizarra) for the clubs that heading names, and the
 * player lines (QryBOXSCORES) with the game, series, date and innings as parameters. definition()
 * builds a page header with the line score by inning, a group per club keyed on Vis_Hom, a nested
 * group per batting or pitching section with its totals, and one detail band per player. The
 * section and detail bands share the column table from columns(), and their beforePrint handlers
 * reshape them per record: batting-only columns are hidden and innings are written for pitching
 * rows.
 */
#include "competition/RepBoxScores.h"

#include "competition/ResultsData.h"
#include "competition/ResultsQueries.h"
#include "league/Innings.h"
#include "reports/Artwork.h"
#include "reports/Styles.h"

#include <cmath>

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::headingLabel;
using reports::Navy;
// Compared with each record's Vis_Hom to tell the visiting club's rows from the home club's; it
// must equal the stored text exactly.
const QString Visitante = QStringLiteral("(1) Visitante");
// Compared with Bateo_Vis_Hom, trailing space included, to tell pitching lines and sections from
// batting ones.
const QString Picheo = QStringLiteral("Picheo ");

// The numeric columns of a line, left to right, with their batting and pitching headings (the pitching
// headings sit over the columns whose values the pitching rows carry).
using Column = competition::BoxColumn;
// Built on first call and shared by the headings, the detail band, the footer sums and
// boxScoreColumns(). A column's index fixes its position, so reordering the table moves it in
// every band at once.
const std::vector<Column>& columns() {
    static const std::vector<Column> c{
        {QStringLiteral("VB"), QStringLiteral("VB"), QStringLiteral("EL")},
        {QStringLiteral("HITS"), QStringLiteral("HIT"), QStringLiteral("C")},
        {QStringLiteral("H1"), QStringLiteral("H1"), QStringLiteral("H")},
        {QStringLiteral("H2"), QStringLiteral("H2"), QStringLiteral("CL")},
        {QStringLiteral("H3"), QStringLiteral("H3"), QStringLiteral("BB")},
        {QStringLiteral("H4"), QStringLiteral("H4"), QStringLiteral("K")},
        {QStringLiteral("CA"), QStringLiteral("CA"), QStringLiteral("JG")},
        {QStringLiteral("CE"), QStringLiteral("CE"), QStringLiteral("JP")},
        {QStringLiteral("BB"), QStringLiteral("BB"), QString()},
        {QStringLiteral("SO"), QStringLiteral("SO"), QString()},
        {QStringLiteral("BR"), QStringLiteral("BR"), QString()},
        {QStringLiteral("Prom"), QStringLiteral("AVE"), QStringLiteral("PCL")},
    };
    return c;
}
// The numeric columns start right after the name column.
constexpr double NameWidth = 43;  // mm
constexpr double ColumnWidth = 7; // mm
constexpr double PromWidth = 7;   // mm
// Column i starts at NameWidth + 7·i mm. Prom, at i = 11, starts at 43 + 77 = 120 mm and ends at
// 127 mm. Every column steps by ColumnWidth, so PromWidth only sets the width of the last box,
// never where a column starts.
QRectF columnBox(size_t i, double y, double h) {
    const double w = columns()[i].field == QStringLiteral("Prom") ? PromWidth : ColumnWidth;
    return QRectF(mm(NameWidth + ColumnWidth * i), y, mm(w), h);
}
// Columns the detail band blanks on pitching lines.
bool hiddenWhenPitching(const QString& field) {
    return field == QStringLiteral("CA") || field == QStringLiteral("CE") || field == QStringLiteral("BB") ||
           field == QStringLiteral("SO") || field == QStringLiteral("BR");
}
// Columns whose section total is blanked under pitching. Unlike on the lines, the CA and CE totals
// stay visible, under the JG and JP headings.
bool hiddenSumWhenPitching(const QString& field) {
    return field == QStringLiteral("BB") || field == QStringLiteral("SO") || field == QStringLiteral("BR");
}

// Numbers without trailing zeros and with two decimals at most: innings pitched are stored with six
// (thirds), which the narrow columns cannot hold.
QString numberText(const QVariant& v) {
    // Rounds to hundredths, then prints in 'g' form with up to 15 significant digits, which drops
    // trailing zeros. Example: 6.333333 → 633.3333 → 633 → "6.33", and 3.0 → "3". A null value
    // prints as empty text, not "0".
    return v.isNull() ? QString() : QString::number(std::round(v.toDouble() * 100) / 100, 'g', 15);
}

// "Bateo " or "Picheo ": the section of the line under it.
Element sectionCaption(double top) {
    // The caption prints the record's own Bateo_Vis_Hom text, so it reads as the rows store it.
    Element seccion = report::fieldText(QStringLiteral("QRDBTextBateo"), QRectF(0, top, mm(14), mm(5)),
                                        QStringLiteral("Bateo_Vis_Hom"));
    seccion.font = report::font(7, true);
    return seccion;
}

// Page header: league logo and name, the game's heading, the line score by inning.
Band lineScoreHeader(const reports::ReportFrame& frame, const report::PageSetup& page,
                     const db::Query& heading, const db::Query& pizarra) {
    const double width = page.contentWidth();
    const QString visitante = heading.text(QStringLiteral("EquipoVisitante"));
    const QString homeClub = heading.text(QStringLiteral("EquipoHomeClub"));
    const QVariant carVis = heading.value(QStringLiteral("CarVis"));
    const QVariant carHom = heading.value(QStringLiteral("CarHom"));
    // Ten slots per club, one per inning. Rows for innings outside 1 to 10 are dropped, a later
    // row for the same inning overwrites an earlier one, and innings with no row print empty.
    QStringList vis(10), hom(10);
    for (int r = 0; r < pizarra.recordCount(); ++r) {
        const int inning = pizarra.value(r, QStringLiteral("INNING")).toInt();
        if (inning >= 1 && inning <= 10) {
            vis[inning - 1] = numberText(pizarra.value(r, QStringLiteral("Car_Vis")));
            hom[inning - 1] = numberText(pizarra.value(r, QStringLiteral("Car_Hom")));
        }
    }

    reports::HeaderOptions options;
    options.subtitles = {
        {QStringLiteral("QRDBTextEncabezado"), heading.text(QStringLiteral("Encabezado")), 12}};
    options.left = reports::HeaderImage{reports::HeaderImage::LeagueLogo, QStringLiteral("QRImage1")};
    // No right-hand image, so only the league logo shows.
    options.right.reset();
    const double row = mm(5);
    // Room below the heading for three rows (inning numbers, visitor, home) plus a millimetre; the
    // line score is laid into it starting at rowsTop.
    options.below = 3 * row + mm(1);
    Band header = frame.pageHeader(page, options);
    const double common = reports::rowsTop(header, options);
    const double nameWidth = mm(60), cell = mm(10);
    // Centres the 60 mm name column and eleven 10 mm cells (ten innings and the total). With a
    // content width of mm(270), left is (270 − 60 − 110) / 2 = mm(50).
    const double left = (width - nameWidth - 11 * cell) / 2;
    const auto cellBox = [&](int line, int i) {
        return QRectF(left + nameWidth + i * cell, common + line * row, cell, row);
    };
    for (int i = 0; i < 10; ++i)
        header.elements.push_back(headingLabel(QStringLiteral("QRLabelInning%1").arg(i + 1), cellBox(0, i),
                                               QString::number(i + 1)));
    for (int line = 1; line <= 2; ++line) {
        const bool v = line == 1;
        Element name = report::label(
            v ? QStringLiteral("QRDBTextEquipoVisitante") : QStringLiteral("QRDBTextEquipoHomeClub"),
            QRectF(left, common + line * row, nameWidth, row), v ? visitante : homeClub);
        name.font = report::font(9, true);
        header.elements.push_back(name);
        for (int i = 0; i < 10; ++i) {
            // The inning is zero-padded to two digits, so the visitor's first cell is QR_CARVIS_01
            // and its tenth QR_CARVIS_10.
            Element e = report::label(QStringLiteral("QR_CAR%1_%2")
                                          .arg(v ? QStringLiteral("VIS") : QStringLiteral("HOM"))
                                          .arg(i + 1, 2, 10, QLatin1Char('0')),
                                      cellBox(line, i), (v ? vis : hom)[i]);
            e.font = report::font(9);
            e.alignment = Qt::AlignHCenter | Qt::AlignTop;
            e.frame = report::Frame::all();
            header.elements.push_back(e);
        }
        // Totals: the winner's in black, the other's (both, in a tie: the visitor's) in red.
        const bool visitorWon = carVis.toInt() > carHom.toInt();
        Element total = report::label(v ? QStringLiteral("QRDB_CARVIS") : QStringLiteral("QRDB_CARHOM"),
                                      cellBox(line, 10), numberText(v ? carVis : carHom));
        total.font = report::font(10, true);
        total.alignment = Qt::AlignHCenter | Qt::AlignTop;
        total.frame = report::Frame::all();
        total.color = (v ? visitorWon : !visitorWon) ? QColor(Qt::black) : QColor(Qt::red);
        header.elements.push_back(total);
    }
    return header;
}

// Team header: icon, logo, name, the club's runs, and the batting headings; reprinted on a new page.
report::Group teamGroup(const reports::ReportFrame& frame, double column, const db::Query& heading) {
    const QVariant carVis = heading.value(QStringLiteral("CarVis"));
    const QVariant carHom = heading.value(QStringLiteral("CarHom"));
    report::Group team;
    team.name = QStringLiteral("GroupVis_Hom");
    // Each change of Vis_Hom in the rows opens a new club header.
    team.key = report::Group::onField(QStringLiteral("Vis_Hom"));
    team.reprintOnNewPage = true;
    Band& th = team.header;
    th.name = QStringLiteral("GroupVis_Hom");
    th.height = mm(19);
    th.keepWithNext = true;
    th.elements.push_back(report::picture(QStringLiteral("QRImageIcono"), QRectF(0, mm(1), mm(8), mm(8)),
                                          reports::artwork::batter()));
    th.elements.push_back(
        report::picture(QStringLiteral("QRImage2"), QRectF(mm(9), mm(0.5), mm(12), mm(10))));
    Element equipo =
        report::fieldText(QStringLiteral("QRDBTextEquipo"), QRectF(mm(23), mm(2), column - mm(50), mm(7)),
                          QStringLiteral("Equipo"));
    equipo.font = report::font(12, true, true);
    equipo.color = Navy;
    th.elements.push_back(equipo);
    for (bool v : {true, false}) {
        // Both clubs' runs are laid at the same spot; beforePrint shows only the one for the club
        // being printed.
        Element runs =
            report::label(v ? QStringLiteral("QR_CARVIS") : QStringLiteral("QR_CARHOM"),
                          QRectF(column - mm(25), 0, mm(22), mm(11)), numberText(v ? carVis : carHom));
        runs.font = report::font(22, true);
        runs.alignment = Qt::AlignRight | Qt::AlignTop;
        th.elements.push_back(runs);
    }
    Element seccion = sectionCaption(mm(13));
    th.elements.push_back(seccion);
    th.elements.push_back(headingLabel(QStringLiteral("QRLabelJugadores"),
                                       QRectF(mm(14), mm(13), mm(29), mm(5)), QStringLiteral("JUGADORES")));
    // Batting headings over all twelve columns, each named QRLabelB plus its field.
    for (size_t i = 0; i < columns().size(); ++i)
        th.elements.push_back(headingLabel(QStringLiteral("QRLabelB") + columns()[i].field,
                                           columnBox(i, mm(13), mm(5)), columns()[i].bateo));
    th.elements.push_back(report::hLine(QRectF(0, mm(18.5), column, 0)));
    const reports::WebImages images = frame.images();
    // The record's Cod_equipo picks the logo fetched into QRImage2, and its Vis_Hom picks which
    // runs label shows. Both labels are set each time, so neither stays visible from the previous
    // club.
    th.beforePrint = [images](report::BandEvent& event) {
        images.FetchWebImage(
            images.teamLogoHeader(event.record.value(QStringLiteral("Cod_equipo")).toString()),
            net::ImageKind::Jpeg, *event.band.element(QStringLiteral("QRImage2")));
        const bool visitor = event.record.value(QStringLiteral("Vis_Hom")).toString() == Visitante;
        event.band.element(QStringLiteral("QR_CARVIS"))->visible = visitor;
        event.band.element(QStringLiteral("QR_CARHOM"))->visible = !visitor;
    };
    return team;
}

// Section header and footer: batting or pitching of a club, with the section's totals; a pitching
// section's innings written by `innings`.
report::Group sectionGroup(double column, const league::TextoNumero& innings) {
    report::Group section;
    section.name = QStringLiteral("Group_BateoPicheo");
    // The key joins the club side and the section, for example "(1) Visitante" followed by "Picheo
    // ". A change in either closes the section with its totals, so the visitor's pitching never
    // runs on into the home club's.
    section.key = [](const report::Record& r) {
        return QVariant(r.value(QStringLiteral("Vis_Hom")).toString() +
                        r.value(QStringLiteral("Bateo_Vis_Hom")).toString());
    };
    section.reprintOnNewPage = true;
    Band& sh = section.header;
    sh.name = QStringLiteral("Group_BateoPicheo");
    sh.height = mm(6);
    sh.keepWithNext = true;
    sh.elements.push_back(sectionCaption(mm(0.5)));
    sh.elements.push_back(headingLabel(QStringLiteral("QRLabelJugadoresP"),
                                       QRectF(mm(14), mm(0.5), mm(29), mm(5)), QStringLiteral("JUGADORES")));
    // Only the nine columns with a pitching heading get one here; BB, SO and BR stay bare.
    for (size_t i = 0; i < columns().size(); ++i)
        if (!columns()[i].picheo.isEmpty())
            sh.elements.push_back(headingLabel(QStringLiteral("QRLabelP") + columns()[i].field,
                                               columnBox(i, mm(0.5), mm(5)), columns()[i].picheo));

    Band footer;
    footer.name = QStringLiteral("QRBand1");
    footer.height = mm(7);
    footer.elements.push_back(report::hLine(QRectF(0, mm(0.3), column, 0)));
    Element totales = report::label(QStringLiteral("QRLabelTotales"), QRectF(mm(14), mm(1), mm(29), mm(5)),
                                    QStringLiteral("Totales "));
    totales.font = report::font(8, true);
    footer.elements.push_back(totales);
    footer.elements.push_back(report::picture(QStringLiteral("QRImage_Pitcher"),
                                              QRectF(0, mm(0.5), mm(6), mm(6)), reports::artwork::pitcher()));
    // The condition i + 1 < size leaves out the last column, Prom, so the footer holds eleven sums
    // and no average total.
    for (size_t i = 0; i + 1 < columns().size(); ++i) {
        Element sum = report::runningSum(QStringLiteral("QRExprSum") + columns()[i].field,
                                         columnBox(i, mm(1), mm(5)), columns()[i].field, true);
        sum.font = report::font(8, true);
        // Totals print like the lines, rounded and without trailing zeros.
        sum.format = numberText;
        sum.alignment = Qt::AlignHCenter | Qt::AlignTop;
        footer.elements.push_back(sum);
    }
    footer.beforePrint = [innings](report::BandEvent& event) {
        // The footer follows its section's last line: batting totals carry the icon and every sum.
        const bool pitching = event.record.value(QStringLiteral("Bateo_Vis_Hom")).toString() == Picheo;
        event.band.element(QStringLiteral("QRImage_Pitcher"))->visible = !pitching;
        // VB is set in both cases on every print, so a batting footer after a pitching one gets
        // numberText back.
        event.band.element(QStringLiteral("QRExprSumVB"))->format = pitching ? innings : numberText;
        for (const Column& c : columns())
            if (hiddenSumWhenPitching(c.field))
                event.band.element(QStringLiteral("QRExprSum") + c.field)->visible = !pitching;
    };
    section.footer = footer;
    return section;
}

// One line per player; the pitchers of record stand out. A pitcher's innings (in the VB column) written
// by `innings`.
Band lineBand(const league::TextoNumero& innings) {
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(4.5);
    Element name = report::fieldText(QStringLiteral("QRDBText4"), QRectF(0, mm(0.3), mm(NameWidth), mm(4)),
                                     QStringLiteral("NombreJugador"));
    name.font = report::font(8);
    detail.elements.push_back(name);
    for (size_t i = 0; i < columns().size(); ++i) {
        Element e = report::fieldText(QStringLiteral("QRDBText") + columns()[i].field,
                                      columnBox(i, mm(0.3), mm(4)), columns()[i].field);
        e.font = report::font(8);
        e.alignment = Qt::AlignHCenter | Qt::AlignTop;
        e.format = numberText;
        detail.elements.push_back(e);
    }
    // Runs before each line prints. Every property is set in both cases, so no line's look carries
    // over from the line before it.
    detail.beforePrint = [innings](report::BandEvent& event) {
        const bool pitching = event.record.value(QStringLiteral("Bateo_Vis_Hom")).toString() == Picheo;
        for (const Column& c : columns())
            if (hiddenWhenPitching(c.field))
                event.band.element(QStringLiteral("QRDBText") + c.field)->visible = !pitching;
        // On a pitching line VB holds innings pitched, written by `innings`; batting lines print
        // it as a plain number.
        event.band.element(QStringLiteral("QRDBTextVB"))->format = pitching ? innings : numberText;
        // The pitchers of record in red bold, the others in black italic.
        Element* name = event.band.element(QStringLiteral("QRDBText4"));
        // A win (JG) or a loss (JP) above zero marks a pitcher of record. Null JG and JP read as
        // 0, so those lines print in black italic.
        const bool decision = event.record.value(QStringLiteral("JG")).toInt() > 0 ||
                              event.record.value(QStringLiteral("JP")).toInt() > 0;
        name->color = decision ? QColor(Qt::red) : QColor(Qt::black);
        name->font.bold = decision;
        name->font.italic = !decision;
    };
    return detail;
}

} // namespace

// These two functions expose the column table and the number format beyond this file, so other
// reports print box-score numbers the same way.
const std::vector<competition::BoxColumn>& competition::boxScoreColumns() {
    return columns();
}

QString competition::boxScoreNumber(const QVariant& value) {
    return numberText(value);
}

// Builds a one-off instance and runs it; the object lives only for this call.
report::Document TFRepBOXSCORES::run(const login::LeagueContext& league, const JuegoInput& input) {
    return TFRepBOXSCORES(league, input).run();
}

// Only sets each query's SQL; none is opened until run().
TFRepBOXSCORES::TFRepBOXSCORES(const login::LeagueContext& league, JuegoInput input)
    : frame(league), input_(std::move(input)) {
    QryBOXSCORES.setSql(competition::sqlBoxscores());
    QryResultados.setSql(competition::sqlEncabezadoJuego());
    QryPizarra.setSql(competition::sqlPizarra());
}

void TFRepBOXSCORES::abrirPizarra() {
    // QryResultados must already be open, because the club codes come from its current record.
    QryPizarra.reopen({{QStringLiteral("Xnum_Juego"), input_.numJuego},
                       {QStringLiteral("Xcod_Vis"), QryResultados.text(QStringLiteral("CodigoVis"))},
                       {QStringLiteral("Xcod_Hom"), QryResultados.text(QStringLiteral("CodigoHom"))}});
}

report::Document TFRepBOXSCORES::run() {
    // QryBOXSCORES feeds the lines; QryResultados and QryPizarra are passed along with it, and the
    // lambda below opens them.
    return frame.run(
        {QryBOXSCORES, {&QryResultados, &QryPizarra}},
        [&](db::Query& q) {
            // The heading opens first, because the date parameter and the line score both read
            // from it.
            competition::abrirEncabezadoJuego(QryResultados, input_.serie, input_.numJuego);
            const QDate fecha = QryResultados.value(QStringLiteral("Fecha")).toDate();
            q.setParam(QStringLiteral("Xnum_Juego"), input_.numJuego);
            q.setParam(QStringLiteral("CodigoSerie"), input_.serie);
            // The date goes in as yyyy-MM-dd text; a null Fecha gives an empty string.
            q.setParam(QStringLiteral("Xfecha"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
            q.setParam(QStringLiteral("Xinnings"), frame.league().innings);
            abrirPizarra();
        },
        [this] { return definition(); },
        [](const db::Query& rows, const reports::WebImages& images) {
            // Gathers each row's club logo by its Cod_equipo through teamLogoHeader.
            return reports::picturesOfRows(rows, QStringLiteral("Cod_equipo"), images,
                                           &reports::WebImages::teamLogoHeader);
        });
}

report::ReportDefinition TFRepBOXSCORES::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("BoxScore");
    def.page.orientation = report::Orientation::Landscape;
    // Groups and lines are laid to one column's width; the page header spans the full content
    // width.
    def.page.columns = 2;
    const double column = def.page.columnWidth();
    def.pageHeader = lineScoreHeader(frame, def.page, QryResultados, QryPizarra);
    def.groups.push_back(teamGroup(frame, column, QryResultados));
    // One innings writer, built from the league's innings setting, shared by the pitching lines
    // and the pitching totals.
    const league::TextoNumero innings = league::textoInnings(frame.league().settings.innings, numberText);
    def.groups.push_back(sectionGroup(column, innings));
    def.detail = lineBand(innings);
    reports::FooterOptions footerOptions;
    footerOptions.webAddress = false; // the contact line without its web address
    def.pageFooters.push_back(frame.pageFooter(def.page, footerOptions));
    return def;
}
