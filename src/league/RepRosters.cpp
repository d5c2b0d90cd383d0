/*
 * Builds the roster report: active players grouped by team and printed two columns to a page.
 * sqlRoster joins players with their team and category, filters by a range of team codes and,
 * optionally, a category, and orders by category, team and then either uniform number or name. run
 * gives the frame three things: a callback that sets this SQL and binds the values from
 * RosterInput, the definition callback, and picturesOfEachRow keyed on Codigo. definition builds
 * every band to the width of one column.
 */
#include "league/RepRosters.h"

#include "league/StructureStyles.h"
#include "reports/Styles.h"

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::Navy;

// "CATEGORIA:" and the category, white on red, at the top of every column.
Band columnHeader(double width) {
    Band band;
    band.name = QStringLiteral("ColumnHeaderBand1");
    band.height = mm(8);
    // The red block spans the whole column. 'CATEGORIA:' is 24 mm wide starting at 2 mm, and the
    // field fills the rest, ending 2 mm before the edge (26 + width − 28).
    Element back = report::rectangle(QRectF(0, mm(1), width, mm(6)));
    back.background = Qt::red;
    back.color = Qt::red;
    band.elements.push_back(back);
    Element caption = report::label(QStringLiteral("QRLabelCategoria"), QRectF(mm(2), mm(1.5), mm(24), mm(5)),
                                    QStringLiteral("CATEGORIA:"));
    Element categoria =
        report::fieldText(QStringLiteral("QRDBTextCATEGORIA"), QRectF(mm(26), mm(1.5), width - mm(28), mm(5)),
                          QStringLiteral("CATEGORIA"));
    // Both texts get the same bold 10-point white font. push_back stores copies, so changing
    // caption or categoria after this loop would not reach the band.
    for (Element* e : {&caption, &categoria}) {
        e->font = report::font(10, true);
        e->color = Qt::white;
        band.elements.push_back(*e);
    }
    return band;
}

// One team: its name white on navy (repeated on a continuation page), and the players it lists.
report::Group teamGroup(double width) {
    // Breaks on CodigoEquipo, which the query orders right after the team name, so two teams with
    // the same name do not merge into one group.
    report::Group team = reports::pageGroup(QStringLiteral("CodigoEquipo"), mm(9));
    const Element name = reports::whiteOnNavyField(
        QStringLiteral("QRDBTextEquipo"), QRectF(0, mm(1), width, mm(7)), QStringLiteral("Equipo"), 12);
    team.header.elements.push_back(name);

    team.footer = reports::totalEquipos(QRectF(mm(2), mm(2), width - mm(4), mm(5)), mm(8), 10);
    return team;
}

// A player: photo, uniform number white on navy, name; lines above and below.
Band detailBand(double width, const reports::WebImages& images) {
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = mm(13);
    detail.elements.push_back(report::hLine(QRectF(0, 1, width, 0)));
    // QRImage3 is the photo slot that beforePrint finds by name and fills.
    detail.elements.push_back(
        report::picture(QStringLiteral("QRImage3"), QRectF(mm(1), mm(1), mm(10), mm(11))));
    // Num_Unif shows '--' for a player without a number, through the query's ifnull.
    detail.elements.push_back(reports::whiteOnNavyField(QStringLiteral("QRDBTextNum_Unif"),
                                                        QRectF(mm(13), mm(3), mm(12), mm(7)),
                                                        QStringLiteral("Num_Unif"), 12));
    Element nombre =
        report::fieldText(QStringLiteral("QRDBTextNombre"), QRectF(mm(27), mm(3), width - mm(28), mm(7)),
                          QStringLiteral("Nombre"));
    nombre.font = reports::narrowBold(14);
    nombre.color = Navy;
    nombre.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    detail.elements.push_back(nombre);
    detail.elements.push_back(report::hLine(QRectF(0, detail.height - 1, width, 0)));
    // Before each detail prints, the row's Codigo goes through playerPhoto, and that image is
    // fetched as a JPEG into QRImage3 of the band being printed.
    detail.beforePrint = [images](report::BandEvent& event) {
        images.FetchWebImage(images.playerPhoto(event.record.value(QStringLiteral("Codigo")).toString()),
                             net::ImageKind::Jpeg, *event.band.element(QStringLiteral("QRImage3")));
    };
    return detail;
}

} // namespace

QStringList sqlRoster(bool porNumeros, bool porCategoria) {
    // The Status = 'A' check and the team range are part of the inner join's ON clause, where they
    // filter rows as a WHERE would. The range includes both ends. Nombre reads 'Apellidos,Nombre'.
    QStringList sql{QStringLiteral(" SELECT   CATEGORIAS.Descripcion as CATEGORIA, "),
                    QStringLiteral(" Jugadores.Codigo, ifnull(Jugadores.Num_Unif,'--') AS Num_Unif,"),
                    QStringLiteral(" CONCAT(Jugadores.Apellidos,',',Jugadores.Nombre) as Nombre,"),
                    QStringLiteral(" Equipos.Codigo as CodigoEquipo, Equipos.Nombre as Equipo"),
                    QStringLiteral(" FROM Jugadores "),
                    QStringLiteral(" INNER JOIN Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
                    QStringLiteral(" inner join CATEGORIAS on CATEGORIAS.Codigo = Equipos.Cod_Categoria"),
                    QStringLiteral(" and Jugadores.Status =  'A'"),
                    QStringLiteral(" And Jugadores.Cod_Equipo >= :Xequipo_01"),
                    QStringLiteral(" and Jugadores.Cod_Equipo <= :Xequipo_02")};
    // The condition is added under the same test (categoria > 0) that run uses to bind
    // :Xcategoria, so the placeholder and its value always come together.
    if (porCategoria)
        sql << QStringLiteral(" and Equipos.Cod_Categoria = :Xcategoria");
    // Teams of one name and players of one number or surname keep a fixed order among themselves.
    sql << (porNumeros ? QStringLiteral(" ORDER BY CATEGORIAS.Codigo, Equipos.Nombre, Equipos.Codigo, "
                                        "cast(Num_Unif AS UNSIGNED), Jugadores.Apellidos, Jugadores.Nombre")
                       : QStringLiteral(" ORDER BY CATEGORIAS.Codigo, Equipos.Nombre, Equipos.Codigo, "
                                        "Jugadores.Apellidos, Jugadores.Nombre"));
    return sql;
}

report::Document TFRepROSTERS::run(const login::LeagueContext& league, const RosterInput& input) {
    return TFRepROSTERS(league, input).run();
}

TFRepROSTERS::TFRepROSTERS(const login::LeagueContext& league, RosterInput input)
    : frame(league), input_(std::move(input)) {}

report::Document TFRepROSTERS::run() {
    return frame.run(
        {QryEQUIPOS, {}},
        [this](db::Query& q) {
            // The SQL is built here because its text depends on the input's ordering flag and on
            // whether a category was given.
            q.setSql(sqlRoster(input_.porNumeros, input_.categoria > 0));
            // Xequipo_01 and Xequipo_02 are the two inclusive ends of the team code range.
            q.setParam(QStringLiteral("Xequipo_01"), input_.equipoDesde);
            q.setParam(QStringLiteral("Xequipo_02"), input_.equipoHasta);
            if (input_.categoria > 0)
                q.setParam(QStringLiteral("Xcategoria"), input_.categoria);
        },
        [this] { return definition(); },
        reports::picturesOfEachRow({{QStringLiteral("Codigo"), &reports::WebImages::playerPhoto}}));
}

report::ReportDefinition TFRepROSTERS::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Roster");
    // Two columns per page; columnWidth then gives the width that every band below is built to.
    def.page.columns = 2;
    const report::PageSetup& page = def.page;
    const double column = page.columnWidth();

    reports::HeaderOptions options;
    options.leagueNameSize = 24;
    options.subtitles = {
        {QStringLiteral("Label_Ranking"), QStringLiteral("Roster"), 16, reports::Subtitle::Red}};
    options.left = reports::HeaderImage{reports::HeaderImage::TeamLogo, QStringLiteral("QRImageLogoEquipo")};
    options.right = reports::HeaderImage{reports::HeaderImage::LeagueLogo, QStringLiteral("QRImage1")};
    def.pageHeader = frame.pageHeader(page, options);
    // The column header repeats at the top of each column, naming the category of the rows beneath
    // it.
    def.columnHeader = columnHeader(column);
    def.groups.push_back(teamGroup(column));
    def.detail = detailBand(column, frame.images());
    def.pageFooters.push_back(frame.pageFooter(page));
    return def;
}
