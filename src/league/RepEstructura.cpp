/*
 * Lays out the league structure report. sqlEstructura joins each team with its category and
 * division. definition builds a page header, a group that breaks on the category code with a red
 * title block and a division caption, a detail band for each team, and a page footer. run passes
 * the query and a definition callback to the ReportFrame, which produces the document. Because the
 * joins are inner joins, a team whose category or division code matches no row is not printed.
 */
#include "league/RepEstructura.h"

#include "league/StructureStyles.h"
#include "reports/Styles.h"

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::Navy;

// The group header's caption and the detail's division field both take the last 60 mm of the
// content width, so they line up.
constexpr double DivisionWidth = 60; // mm, at the right

// A category: its description white on red and the caption of the division column; a new page for each,
// repeated at the top of a continuation page; closed by the count of its teams.
report::Group categoryGroup(double width) {
    // Breaks on Cod_Categoria, the first ORDER BY key, so each category's rows arrive together,
    // and two categories with the same name still make two groups.
    report::Group g = reports::pageGroup(QStringLiteral("Cod_Categoria"), mm(12));
    Element back = report::rectangle(QRectF(0, mm(2), mm(90), mm(8)));
    back.background = Qt::red;
    back.color = Qt::red;
    g.header.elements.push_back(back);
    // The text box sits 2 mm inside the 90 mm red block on each side (2 + 86 + 2).
    Element categoria = report::fieldText(QStringLiteral("QRDBTextCategoria"),
                                          QRectF(mm(2), mm(2), mm(86), mm(8)), QStringLiteral("Categoria"));
    categoria.font = reports::narrowBold(16);
    categoria.color = Qt::white;
    categoria.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    g.header.elements.push_back(categoria);
    Element grupo = report::label(QStringLiteral("QRLabelGrupo"),
                                  QRectF(width - mm(DivisionWidth), mm(5), mm(DivisionWidth), mm(6)),
                                  QStringLiteral("Grupo o División"));
    grupo.font = report::font(11, true);
    grupo.font.underline = true;
    grupo.color = Navy;
    grupo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    g.header.elements.push_back(grupo);

    g.footer = reports::totalEquipos(QRectF(0, mm(2), width, mm(6)), mm(9), 11);
    return g;
}

// A team: its name at the left, its division white on navy at the right; lines above and below.
Band detailBand(double width) {
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(11);
    detail.elements.push_back(report::hLine(QRectF(0, 1, width, 0)));
    // The team name ends 2 mm before the division column. With a 190 mm content width, the name
    // runs from 2 to 128 mm and the division from 130 to 190 mm.
    Element equipo = report::fieldText(QStringLiteral("QRDBTextEquipo"),
                                       QRectF(mm(2), mm(2), width - mm(DivisionWidth) - mm(4), mm(8)),
                                       QStringLiteral("Equipo"));
    equipo.font = report::font(16, true, true);
    equipo.color = Navy;
    equipo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    detail.elements.push_back(equipo);
    Element division = reports::whiteOnNavyField(
        QStringLiteral("QRDBTextDivision"),
        QRectF(width - mm(DivisionWidth), mm(2.5), mm(DivisionWidth), mm(6)), QStringLiteral("Division"), 11);
    division.font = reports::narrowBold(11);
    detail.elements.push_back(division);
    // The bottom line sits one unit above the band's height, mirroring the top line at 1.
    detail.elements.push_back(report::hLine(QRectF(0, detail.height - 1, width, 0)));
    return detail;
}

} // namespace

// The category's code is read as well, so that two categories of one name stay apart.
QStringList sqlEstructura() {
    // Rows come by category code, then division code, then team name, so the teams of one division
    // are printed together inside their category.
    return {
        QStringLiteral("Select   CATEGORIAS.Descripcion as Categoria, CATEGORIAS.Codigo as Cod_Categoria,"),
        QStringLiteral("  Divisiones.Descripcion as Division,"),
        QStringLiteral("  Equipos.Codigo as Codigo_Equipo,Nombre as Equipo"),
        QStringLiteral("from Equipos"),
        QStringLiteral("INNER JOIN CATEGORIAS on CATEGORIAS.Codigo = Equipos.Cod_Categoria"),
        QStringLiteral("INNER JOIN Divisiones on Divisiones.Codigo = Equipos.Cod_Division"),
        QStringLiteral("ORDER BY CATEGORIAS.Codigo, Divisiones.Codigo, Equipos.Nombre")};
}

report::Document TFRepESTRUCTURA::run(const login::LeagueContext& league) {
    // Builds an instance that lives for this one run only, together with its query and frame.
    return TFRepESTRUCTURA(league).run();
}

TFRepESTRUCTURA::TFRepESTRUCTURA(const login::LeagueContext& league) : frame(league) {
    // The SQL is fixed and set once here; it has no parameters.
    QryEQUIPOS.setSql(sqlEstructura());
}

report::Document TFRepESTRUCTURA::run() {
    // The second argument is empty because nothing needs to be bound before the query opens.
    return frame.run({QryEQUIPOS, {}}, {}, [this] { return definition(); });
}

report::ReportDefinition TFRepESTRUCTURA::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Estructura General de la Liga");
    const report::PageSetup& page = def.page;
    const double width = page.contentWidth();

    reports::HeaderOptions options;
    options.leagueNameSize = 24;
    options.subtitles = {{QStringLiteral("Label_Ranking"), QStringLiteral("Estructura General de la Liga"),
                          16, reports::Subtitle::Red}};
    // League logo at the left and the mark at the right of the page header.
    options.left = reports::HeaderImage{reports::HeaderImage::LeagueLogo, QStringLiteral("QRImage1")};
    options.right = reports::HeaderImage{reports::HeaderImage::Mark, QStringLiteral("QRImageLogoEquipo")};
    def.pageHeader = frame.pageHeader(page, options);
    def.groups.push_back(categoryGroup(width));
    def.detail = detailBand(width);
    def.pageFooters.push_back(frame.pageFooter(page));
    return def;
}
