/*
 * Builds the fielding report by team: a query on the year view or the series view fills the lines,
 * and the frame lays them out under a team group and a position group. One column table drives the
 * heading row, the detail fields and the hiding of catcher and pitcher figures on each line, so a
 * column's x, width and field must agree in all three places. Detail elements are named QRDBText
 * plus the column's field, and the detail's beforePrint finds them again by those names. The
 * legend at the foot of each page reads leyendaDefensiva.
 */
#include "stats/RepDefensivaEquipos.h"

#include "reports/Styles.h"
#include "stats/TeamQueries.h"
#include "stats/TeamReportParts.h"

using report::Band;
using report::Element;
using report::mm;
using reports::Navy;

namespace stats {

// Built once, on the first call, and returned by reference, so every caller shares one list; the
// legend band lays it out in the order given here.
const QList<QPair<QString, QString>>& leyendaDefensiva() {
    static const QList<QPair<QString, QString>> legend{
        {QStringLiteral("J"), QStringLiteral("Juegos Jugados")},
        {QStringLiteral("A"), QStringLiteral("Asistencias")},
        {QStringLiteral("O"), QStringLiteral("Outs Realizados")},
        {QStringLiteral("ET"), QStringLiteral("Errores en Tiro")},
        {QStringLiteral("EF"), QStringLiteral("Errores en Fildeo")},
        {QStringLiteral("TE"), QStringLiteral("Total de Errores")},
        {QStringLiteral("DP"), QStringLiteral("Doble Plays")},
        {QStringLiteral("DPI"), QStringLiteral("Doble Plays Iniciados")},
        {QStringLiteral("TP"), QStringLiteral("Triple Plays")},
        {QStringLiteral("TPI"), QStringLiteral("Triple Plays Iniciados")},
        {QStringLiteral("PB"), QStringLiteral("PassBall (Catchers)")},
        {QStringLiteral("ICA"), QStringLiteral("Interferencias (Catchers)")},
        {QStringLiteral("BRP"), QStringLiteral("Bases Robadas Permitidas")},
        {QStringLiteral("OAR"), QStringLiteral("Corredores Outs Robando")},
        {QStringLiteral("%OAR"), QStringLiteral("% Corredores Outs Robando")},
        {QStringLiteral("SPP"), QStringLiteral("Corredores Sorprendidos por Pitcher")},
        {QStringLiteral("%FILDEO"), QStringLiteral("Porcentaje de Fildeo")},
    };
    return legend;
}

namespace {

// One column of the table: its heading, the query field it prints, its place and width, and the
// lines on which its value shows.
struct Columna {
    const char* heading;
    const char* field;
    double x, width; // millimetres
    enum Grupo { Todos, Catcher, Pitcher } grupo = Todos;
};
// The x values follow on from each other, each x being the previous x plus its width (64 + 9 = 73
// for A); the five catcher columns run from 154 to 214 and SPP from 214 to 234.
const Columna Columnas[] = {
    {"POSICIONES", "Jugador", 0, 46},
    {"ID JUGADOR", "Player", 46, 18},
    {"J", "J", 64, 9},
    {"A", "A", 73, 9},
    {"O", "O", 82, 9},
    {"ET", "ET", 91, 9},
    {"EF", "EF", 100, 9},
    {"TE", "Tot_Err", 109, 9},
    {"DP", "DP", 118, 9},
    {"DPI", "DPI", 127, 9},
    {"TP", "TP", 136, 9},
    {"TPI", "TPI", 145, 9},
    {"PB", "PB", 154, 12, Columna::Catcher},
    {"ICA", "ICA", 166, 12, Columna::Catcher},
    {"BRP", "BRP", 178, 12, Columna::Catcher},
    {"OAR", "OAR", 190, 12, Columna::Catcher},
    {"%OAR", "PorcOAR", 202, 12, Columna::Catcher},
    {"SPP", "SSP", 214, 20, Columna::Pitcher},
    {"%FILDEO", "porc_Fildeo", 234, 20},
};
// The catchers' box spans exactly the five catcher columns, 154 + 5 × 12 = 214, so these constants
// must change with those columns.
constexpr double CatchersX = 154, CatchersWidth = 60;
constexpr double BoxHeight = 4.5, RowHeight = 6, LineHeight = 4.5;

// Overrides the look of a copy of the given element: bold 7-point white text centred on maroon,
// framed on every side; used for the catchers' headings and the position boxes.
Element whiteOnMaroon(Element e) {
    e.font = report::font(7, true);
    e.color = Qt::white;
    e.background = Maroon;
    e.alignment = Qt::AlignCenter;
    e.frame = report::Frame::all();
    return e;
}

// A percentage as the report prints it: the figure followed by "%", nothing when there is no figure.
QString porcentaje(const QVariant& v) {
    const QString text = cifra(v);
    // The emptiness test keeps a lone "%" off lines that have no value.
    return text.isEmpty() ? text : text + QLatin1Char('%');
}

class RepDefensivaEquipos {
public:
    // The choice of the year view or the series view is made here, before run, so the SQL is set
    // once per report.
    RepDefensivaEquipos(const login::LeagueContext& league, TeamReportInput input)
        : frame(league), input_(std::move(input)) {
        QryEstadisticas.setSql(
            sqlDefensivaEquipos(input_.porAno ? league::Vista::Ano : league::Vista::Serie));
    }

    reports::ReportFrame frame;
    db::Query QryEstadisticas{QStringLiteral("QryEstadisticas")};

    // Hands the frame the query, a callback that binds the team inputs and the category, and a
    // callback that builds the layout; the frame decides when each one runs.
    report::Document run() {
        return frame.run(
            {QryEstadisticas, {}},
            [this](db::Query& q) {
                parametrosEquipos(q, input_);
                q.setParam(QStringLiteral("Xcod_Categoria"), input_.categoria);
            },
            [this] { return definition(); });
    }

    // Groups nest in push order: the team group is outermost and the position group, keyed on Pos,
    // sits inside it, so a new position heading prints whenever Pos changes within a team. The
    // legend footer is pushed before the frame's own footer.
    report::ReportDefinition definition() const {
        report::ReportDefinition def;
        def.title = QStringLiteral("Reporte");
        def.page.orientation = report::Orientation::Landscape;
        def.pageHeader = pageHeader(def.page);

        def.groups.push_back(grupoEquipo(posicionBand(QStringLiteral("QRGroupEquipo"))));

        report::Group posicion;
        posicion.name = QStringLiteral("QRGroupPos");
        posicion.key = report::Group::onField(QStringLiteral("Pos"));
        posicion.header = posicionBand(QStringLiteral("QRGroupPos"));
        def.groups.push_back(posicion);

        def.detail = detailBand(def.page);
        def.pageFooters.push_back(legendBand(def.page));
        reports::FooterOptions footer;
        footer.mark = true;
        def.pageFooters.push_back(frame.pageFooter(def.page, footer));
        return def;
    }

private:
    // Team logo, league name, title, team and league logo; under them the framed heading row with the
    // catchers' columns under their own box.
    Band pageHeader(const report::PageSetup& page) const {
        reports::HeaderOptions options;
        options.left =
            reports::HeaderImage{reports::HeaderImage::TeamLogo, QStringLiteral("QRImageLogoEquipo")};
        options.right = reports::HeaderImage{};
        // Room below the header for the catchers' box, the 0.5 mm gap and the heading row: 4.5 + 6
        // + 1 = 11.5 mm, of which the drawn rows take 11.
        options.below = mm(BoxHeight + RowHeight + 1);
        Band header = cabeceraEquipos(frame, page, input_.titulo, options);
        const double top = reports::rowsTop(header, options);
        header.elements.push_back(whiteOnMaroon(report::label(
            QStringLiteral("QRLabelCatchers"), QRectF(mm(CatchersX), top, mm(CatchersWidth), mm(BoxHeight)),
            QStringLiteral("ESTADISTICAS CATCHERS"))));
        const double rowTop = top + mm(BoxHeight + 0.5);
        // A navy strip across the whole width lies behind the headings, so no gap shows between
        // columns.
        Element row = report::rectangle(QRectF(0, rowTop, page.contentWidth(), mm(RowHeight)));
        row.background = Navy;
        header.elements.push_back(row);
        for (const Columna& c : Columnas) {
            const QRectF box(mm(c.x), rowTop, mm(c.width), mm(RowHeight));
            const QString name = QStringLiteral("QRLabel") + QString::fromLatin1(c.field);
            const QString text = QString::fromLatin1(c.heading);
            // Catcher columns take maroon headings to match the box above them; every other column
            // is white on navy.
            header.elements.push_back(c.grupo == Columna::Catcher
                                          ? whiteOnMaroon(report::label(name, box, text))
                                          : reports::whiteOnNavy(name, box, text, 7));
        }
        return header;
    }

    // The position, white on maroon in a box: the team's first one in the team's heading.
    static Band posicionBand(const QString& name) {
        Band band;
        band.name = name;
        // The 4.5 mm box starts 1 mm from the top, which leaves 0.5 mm below it.
        band.height = mm(BoxHeight + 1.5);
        // Kept with the next band, so a position heading is never left alone at the foot of a
        // page.
        band.keepWithNext = true;
        band.elements.push_back(whiteOnMaroon(report::fieldText(
            name + QStringLiteral("Pos"), QRectF(0, mm(1), mm(30), mm(BoxHeight)), QStringLiteral("Pos"))));
        return band;
    }

    static Band detailBand(const report::PageSetup& page) {
        Band band;
        band.name = QStringLiteral("DetailBand1");
        band.height = mm(LineHeight);
        for (const Columna& c : Columnas) {
            const QString field = QString::fromLatin1(c.field);
            Element e = report::fieldText(
                QStringLiteral("QRDBText") + field,
                QRectF(mm(c.x + 0.5), mm(0.5), mm(c.width - 0.5), mm(LineHeight - 1)), field);
            const bool nombre = field == QLatin1String("Jugador");
            e.font = report::font(7, nombre);
            e.color = c.grupo == Columna::Catcher ? Maroon : QColor(Qt::black);
            e.alignment = (nombre ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
            // The two percentage fields get a trailing %. Every other figure goes through cifra,
            // while the name and the player code print as they come.
            if (field == QLatin1String("PorcOAR") || field == QLatin1String("porc_Fildeo"))
                e.format = porcentaje;
            else if (!nombre && field != QLatin1String("Player"))
                e.format = cifra;
            band.elements.push_back(e);
        }
        // A light grey rule at the foot of the band separates the lines.
        band.elements.push_back(report::hLine(QRectF(0, band.height - 1, page.contentWidth(), 0)));
        band.elements.back().color = QColor(200, 200, 200);

        // The catchers' figures only on a catcher's line, the runners picked off only on a pitcher's.
        band.beforePrint = [](report::BandEvent& event) {
            const QString pos = event.record.value(QStringLiteral("Pos")).toString();
            for (const Columna& c : Columnas) {
                if (c.grupo == Columna::Todos)
                    continue;
                const bool shown =
                    c.grupo == Columna::Catcher ? pos == QLatin1String("C") : pos == QLatin1String("P");
                event.band.element(QStringLiteral("QRDBText") + QString::fromLatin1(c.field))->visible =
                    shown;
            }
        };
        return band;
    }

    // Four columns of abbreviation and meaning, filled down.
    static Band legendBand(const report::PageSetup& page) {
        Band band;
        band.name = QStringLiteral("QRBandLeyenda");
        const auto& legend = leyendaDefensiva();
        // The row count is rounded up so the entries fit in four columns. The 17 entries give (17
        // + 3) / 4 = 5 rows: entries 0–4 go in the first column, 5–9 in the second, 10–14 in the
        // third and 15–16 in the fourth.
        const int rows = (int(legend.size()) + 3) / 4;
        const double line = 3.4, column = page.contentWidth() / 4;
        // A 1 mm margin above and below the rows: 1 + 5 × 3.4 + 1 = 19 mm for this legend.
        band.height = mm(1 + rows * line + 1);
        for (int i = 0; i < legend.size(); ++i) {
            // Filled down: the column is i / rows and the row is i % rows.
            const double x = column * (i / rows), y = mm(1 + line * (i % rows));
            Element abbreviation = report::label(QStringLiteral("QRLabelLeyenda%1").arg(i),
                                                 QRectF(x, y, mm(14), mm(line)), legend[i].first);
            abbreviation.font = report::font(7, true);
            abbreviation.color = Navy;
            // The meaning starts after the 14 mm abbreviation and stops 1 mm short of the next
            // column.
            Element meaning =
                report::label(QStringLiteral("QRLabelLeyendaTexto%1").arg(i),
                              QRectF(x + mm(14), y, column - mm(15), mm(line)), legend[i].second);
            meaning.font = report::font(7);
            band.elements.push_back(abbreviation);
            band.elements.push_back(meaning);
        }
        return band;
    }

    TeamReportInput input_;
};

} // namespace
} // namespace stats

// Builds a report object for this one call and returns the document it produces.
report::Document TFRepDefensivaEQUIPOS::run(const login::LeagueContext& league,
                                            const stats::TeamReportInput& input) {
    return stats::RepDefensivaEquipos(league, input).run();
}
