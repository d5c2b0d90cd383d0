/*
 * Builds the batting and pitching report by team in two layouts, by series and by year. The
 * layouts differ only in the SQL view, the image at the right of the header and whether a team
 * heading keeps with its lines. Lines are grouped by team and then by TIPO. The team heading
 * carries the batting headings and each TIPO heading carries the pitching ones, both taken from
 * the same column table the detail band uses. The detail's beforePrint switches each line between
 * batting and pitching form according to TIPO, finding its elements by name.
 */
#include "stats/RepEstadisticasEquipos.h"

#include "league/Innings.h"
#include "reports/Styles.h"
#include "stats/TeamQueries.h"
#include "stats/TeamReportParts.h"

using report::Band;
using report::Element;
using report::mm;
using reports::Navy;

namespace stats {

namespace {

// The detail's columns after the name and the player code: the field, its batting heading and its pitching
// heading (none where a pitching line hides the value).
struct Columna {
    const char* field;
    const char* bateo;
    const char* picheo;
};
// Each entry's index sets its x through columnBox, so reordering the entries moves the columns;
// entries 10, 15, 17 and 18 have no pitching heading, because QString::fromLatin1 of a null
// pointer gives an empty string, which headingRow skips.
constexpr Columna Columnas[] = {
    {"J", "J", "J"},         {"VB", "AP", "IP"},         {"AB", "VB", "TBF"},
    {"CA", "CA", "TAB"},     {"HITS", "HITS", "H"},      {"H1", "H1", "C"},
    {"H2", "H2", "CL"},      {"H3", "H3", "H4"},         {"HR", "H4", "BB"},
    {"CE", "CE", "SO"},      {"TB", "TB", nullptr},      {"K", "K", "G"},
    {"BR", "BR", "P"},       {"DB", "DB", "EFE"},        {"BB", "BB", "AVE. OPOS."},
    {"SAC", "SF", nullptr},  {"AVG", "AVG", "PCT. G/P"}, {"OBP", "OBP", nullptr},
    {"SLG", "SLG", nullptr},
};
constexpr double NameWidth = 46, CodeX = 46, CodeWidth = 18, FirstX = 64, Width = 10; // millimetres
constexpr double RowHeight = 6, LineHeight = 4.5;

// Columns sit side by side, 10 mm apart from 64 mm: entry 0 is at 64 mm and entry 18 at 64 + 18 ×
// 10 = 244 mm, ending at 254.
QRectF columnBox(int i, double y, double h) {
    return QRectF(mm(FirstX + Width * i), mm(y), mm(Width), mm(h));
}

// A framed white-on-navy row: the first caption (or field) over the names, "ID JUGADOR", the headings.
Band headingRow(const QString& name, const report::PageSetup& page, Element first, bool bateo) {
    Band band;
    band.name = name;
    band.height = mm(RowHeight + 1);
    Element row = report::rectangle(QRectF(0, mm(0.5), page.contentWidth(), mm(RowHeight)));
    row.background = Navy;
    band.elements.push_back(row);
    band.elements.push_back(first);
    band.elements.push_back(reports::whiteOnNavy(QStringLiteral("QRLabelIdJugador") + name,
                                                 QRectF(mm(CodeX), mm(0.5), mm(CodeWidth), mm(RowHeight)),
                                                 QStringLiteral("ID JUGADOR"), 7));
    // Each heading element is named by the band's name plus the field, as in QRGroupEquipoJ, so
    // the two heading rows never share a name.
    for (int i = 0; i < int(std::size(Columnas)); ++i) {
        const QString heading = QString::fromLatin1(bateo ? Columnas[i].bateo : Columnas[i].picheo);
        if (heading.isEmpty())
            continue;
        // A long heading takes some of its neighbours' room, which the short ones leave free.
        QRectF box = columnBox(i, 0.5, RowHeight);
        // Only headings of more than six characters widen, to 15 mm, taking 2.5 mm on each side.
        // "AVE. OPOS." at entry 14 spans 201.5–216.5 mm, reaching into the empty SAC slot; "PCT.
        // G/P" at entry 16 spans 221.5–236.5 mm, between the empty SAC and OBP slots.
        if (heading.size() > 6)
            box.adjust(-mm(2.5), 0, mm(2.5), 0);
        band.elements.push_back(
            reports::whiteOnNavy(name + QString::fromLatin1(Columnas[i].field), box, heading, 6.5));
    }
    return band;
}

class RepOfensivaEquipos {
public:
    // porAno picks the SQL view here and is kept for the header image and for the team heading's
    // keep-with-next.
    RepOfensivaEquipos(const login::LeagueContext& league, TeamReportInput input, bool porAno)
        : frame(league), input_(std::move(input)), porAno_(porAno) {
        QryEstadisticas.setSql(sqlOfensivaEquipos(porAno ? league::Vista::Ano : league::Vista::Serie));
    }

    reports::ReportFrame frame;
    db::Query QryEstadisticas{QStringLiteral("QryEstadisticas")};

    report::Document run() {
        return frame.run(
            {QryEstadisticas, {}},
            [this](db::Query& q) {
                parametrosEquipos(q, input_);
                // The league's innings goes to the query as xInnings, alongside the team inputs
                // and the category.
                q.setParam(QStringLiteral("xInnings"), frame.league().innings);
                q.setParam(QStringLiteral("Xcategoria"), input_.categoria);
            },
            [this] { return definition(); });
    }

    report::ReportDefinition definition() const {
        report::ReportDefinition def;
        def.title = QStringLiteral("REPORTE");
        def.page.orientation = report::Orientation::Landscape;
        def.pageHeader = pageHeader(def.page);

        Element bateo = reports::whiteOnNavy(QStringLiteral("QRLabelBateo"),
                                             QRectF(0, mm(0.5), mm(NameWidth), mm(RowHeight)),
                                             QStringLiteral("BATEO"), 7);
        report::Group equipo =
            grupoEquipo(headingRow(QStringLiteral("QRGroupEquipo"), def.page, bateo, true));
        // The batting headings reprint at the top of each new page of a team.
        equipo.reprintOnNewPage = true;
        equipo.header.keepWithNext = porAno_;
        def.groups.push_back(equipo);

        report::Group tipo;
        tipo.name = QStringLiteral("QRGroupTipo");
        tipo.key = report::Group::onField(QStringLiteral("TIPO"));
        // A new page on each change of TIPO puts the pitching lines on their own pages, after the
        // batting ones, under this group's pitching headings.
        tipo.newPageOnChange = true;
        Element tipoText = reports::whiteOnNavy(QStringLiteral("QRDBTextTipo"),
                                                QRectF(0, mm(0.5), mm(NameWidth), mm(RowHeight)), {}, 7);
        // Turned into a field element so the heading shows the record's TIPO value instead of a
        // fixed caption.
        tipoText.kind = report::ElementKind::Field;
        tipoText.field = QStringLiteral("TIPO");
        tipo.header = headingRow(QStringLiteral("QRGroupTipo"), def.page, tipoText, false);
        def.groups.push_back(tipo);

        def.detail = detailBand(league::textoInnings(frame.league().settings.innings, cifra));
        reports::FooterOptions footer;
        footer.mark = true;
        def.pageFooters.push_back(frame.pageFooter(def.page, footer));
        return def;
    }

private:
    // League logo, league name, title and team; at the right "Powered By" over the product mark (by
    // series) or the team's logo (by year).
    Band pageHeader(const report::PageSetup& page) const {
        reports::HeaderOptions options;
        options.left = reports::HeaderImage{};
        options.right =
            reports::HeaderImage{porAno_ ? reports::HeaderImage::TeamLogo : reports::HeaderImage::Mark,
                                 QStringLiteral("QRImageLogoEquipo")};
        options.poweredBy = !porAno_;
        return cabeceraEquipos(frame, page, input_.titulo, options);
    }

    // A pitching line's innings (in the AP column) written by `innings`.
    static Band detailBand(const league::TextoNumero& innings) {
        Band band;
        band.name = QStringLiteral("DetailBand1");
        band.height = mm(LineHeight);
        // The lambda captures the band by reference and appends to it, so band.elements.back()
        // right after a call is the element just added.
        const auto text = [&](const QString& field, QRectF box, Qt::Alignment align) {
            Element e = report::fieldText(QStringLiteral("QRDBText") + field, box, field);
            e.font = report::font(7, true);
            e.color = Navy;
            e.alignment = align | Qt::AlignTop;
            band.elements.push_back(e);
        };
        text(QStringLiteral("Nombre1"), QRectF(mm(0.5), mm(0.5), mm(NameWidth - 0.5), mm(LineHeight - 1)),
             Qt::AlignLeft);
        text(QStringLiteral("Codigo"), QRectF(mm(CodeX), mm(0.5), mm(CodeWidth), mm(LineHeight - 1)),
             Qt::AlignHCenter);
        // The player code alone is maroon.
        band.elements.back().color = Maroon;
        for (int i = 0; i < int(std::size(Columnas)); ++i) {
            text(QString::fromLatin1(Columnas[i].field), columnBox(i, 0.5, LineHeight - 1), Qt::AlignHCenter);
            band.elements.back().format = cifra;
        }

        // A pitching line has no values in the places of TB, SAC, OBP and SLG; its wins and losses are red
        // when there are any.
        band.beforePrint = [innings](report::BandEvent& event) {
            // Every record sets the VB format, the four fields' visibility and both colours in
            // both branches, so a pitching line leaves nothing behind for the next batting line.
            const bool picheo =
                event.record.value(QStringLiteral("TIPO")).toString() == QLatin1String("PICHEO");
            event.band.element(QStringLiteral("QRDBTextVB"))->format = picheo ? innings : cifra;
            for (const char* field : {"OBP", "SLG", "SAC", "TB"})
                event.band.element(QStringLiteral("QRDBText") + QString::fromLatin1(field))->visible =
                    !picheo;
            // Under the pitching headings these columns are G and P. A pitcher's K of 3 prints
            // red; a K of 0, or any value on a batting line, prints navy.
            for (const char* field : {"K", "BR"}) {
                const QString name = QString::fromLatin1(field);
                const bool red = picheo && event.record.value(name).toDouble() > 0;
                event.band.element(QStringLiteral("QRDBText") + name)->color = red ? QColor(Qt::red) : Navy;
            }
        };
        return band;
    }

    TeamReportInput input_;
    bool porAno_;
};

} // namespace
} // namespace stats

// By series: the series view and "Powered By" over the product mark. The by-year layout below
// differs only in its flag.
report::Document TFRepEstadisticasEQUIPOS::run(const login::LeagueContext& league,
                                               const stats::TeamReportInput& input) {
    return stats::RepOfensivaEquipos(league, input, false).run();
}

report::Document TFRepEstadisticasEQUIPOS02::run(const login::LeagueContext& league,
                                                 const stats::TeamReportInput& input) {
    return stats::RepOfensivaEquipos(league, input, true).run();
}
