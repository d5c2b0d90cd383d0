/*
 * Builds the landscape calendar of one category and series. The games come from QryCalendario,
 * whose afterOpen hook fills Label_Serie. definition() lays out the page header with the category
 * and series lines, then one group per day: a navy bar, the games, and a count for the day. Each
 * game prints in a band whose two logos are fetched before it prints, and a grand total closes the
 * report. definition() needs the query already open, because it counts each day's games and prints
 * Label_Serie.
 */
#include "schedule/RepCalendario.h"

#include "reports/Styles.h"
#include "schedule/CalendarData.h"
#include "schedule/ScheduleQueries.h"

#include <QHash>

using report::Band;
using report::Element;
using report::mm;

namespace {

using reports::Navy;

// Columns of the detail band, x and width in millimetres; the day's bar carries the captions over them.
struct Columna {
    // name names the element, and the game band finds the logo pictures by it. field is the query
    // column printed, empty for the logos. caption prints over the column in the day's bar, and
    // only the team, stadium and note columns have one.
    QString name, field, caption;
    double x, width;
};
// The columns sit side by side with a millimetre or two between them. The time ends at 14, the
// visitor's logo runs from 15 to 23 and the visitor's name starts at 24; the note ends at 254.
const Columna Hora{QStringLiteral("QRDBTextHora"), QStringLiteral("Hora"), {}, 0, 14};
const Columna LogoVis{QStringLiteral("QRImageVIS"), {}, {}, 15, 8};
const Columna Visitante{QStringLiteral("QRDBTextVisitante"), QStringLiteral("Visitante"),
                        QStringLiteral("Visitante"), 24, 54};
const Columna LogoHom{QStringLiteral("QRImageHOM"), {}, {}, 80, 8};
const Columna HomeClub{QStringLiteral("QRDBTextHomeClub"), QStringLiteral("HomeClub"),
                       QStringLiteral("HomeClub"), 89, 54};
const Columna Estadio{QStringLiteral("QRDBTextEstadio"), QStringLiteral("Estadio"), QStringLiteral("Estadio"),
                      145, 40};
const Columna Nota{QStringLiteral("QRDBTextNota"), QStringLiteral("Nota"), QStringLiteral("Nota"), 187, 67};

// The report's font at that size and weight, with only the family changed; every text of the game
// band uses it.
report::FontSpec narrow(double pointSize, bool bold) {
    report::FontSpec f = report::font(pointSize, bold);
    f.family = QStringLiteral("Arial Narrow");
    return f;
}

// The games printed, after their caption: those of a day (reset after its footer) or of the report.
Element gameCount(const QString& name, QRectF box, const QString& caption, double pointSize, bool perDay) {
    Element total = report::runningCount(name, box, perDay);
    // The count follows its caption, so five games of a day print as "Total Juegos Dia: 5".
    total.format = [caption](const QVariant& n) { return caption + n.toString(); };
    total.font = report::font(pointSize, true);
    total.color = Navy;
    return total;
}

// A navy bar across the page: the day in yellow, then the captions of the columns in white.
constexpr double GameHeight = 10, DayTotalHeight = 7; // millimetres

// The games of each day of the opened query.
QHash<QDate, int> gamesByDay(const db::Query& games) {
    // Counts the rows of each date by walking every record once; three games on one date leave 3
    // under it.
    QHash<QDate, int> days;
    for (int r = 0; r < games.recordCount(); ++r)
        ++days[games.value(r, QStringLiteral("Fecha")).toDate()];
    return days;
}

report::Group dayGroup(double width, const QHash<QDate, int>& days) {
    report::Group day;
    day.name = QStringLiteral("QRGroup1");
    // The group breaks whenever Fecha changes, so it relies on the query's order by fecha to keep
    // a day's games together.
    day.key = report::Group::onField(QStringLiteral("Fecha"));
    day.reprintOnNewPage = true;
    // The height the day needs, from its first record's date: four games take 4 × 10 + 7 = 47 mm,
    // the games plus the day's footer.
    day.keepTogether = [days](const report::Record& first) {
        return days.value(first.value(QStringLiteral("Fecha")).toDate()) * mm(GameHeight) +
               mm(DayTotalHeight);
    };
    Band& bar = day.header;
    bar.name = QStringLiteral("QRGroup1");
    bar.height = mm(12);
    bar.keepWithNext = true;
    // An 11 mm navy rectangle behind the bar; the date sits on its top line at 1 mm and the column
    // captions on the lower line at 6 mm.
    Element back = report::rectangle(QRectF(0, mm(0.5), width, mm(11)));
    back.color = Navy;
    back.background = Navy;
    bar.elements.push_back(back);
    // fecha_completa is the Spanish weekday, two-digit day, month name and year that the report
    // query builds.
    Element fecha = report::fieldText(QStringLiteral("QRDBTextFechaCompleta"),
                                      QRectF(mm(1), mm(1), mm(120), mm(5)), QStringLiteral("fecha_completa"));
    fecha.font = report::font(10, true);
    fecha.color = Qt::yellow;
    bar.elements.push_back(fecha);
    for (const Columna& c : {Visitante, HomeClub, Estadio, Nota}) {
        // Each caption takes its column's x and width, so it lines up with the field printed under
        // it.
        Element caption = report::label(QStringLiteral("QRLabel") + c.field,
                                        QRectF(mm(c.x), mm(6), mm(c.width), mm(5)), c.caption);
        caption.font = report::font(10, true);
        caption.color = Qt::white;
        bar.elements.push_back(caption);
    }
    Band footer;
    footer.name = QStringLiteral("QRBand1");
    footer.height = mm(DayTotalHeight);
    footer.elements.push_back(report::hLine(QRectF(0, 0, width, 0)));
    footer.elements.push_back(gameCount(QStringLiteral("QRExprTotalDia"), QRectF(0, mm(1.5), mm(100), mm(5)),
                                        QStringLiteral("Total Juegos Dia: "), 10, true));
    day.footer = footer;
    return day;
}

// One game: its time, each team's logo and name, the stadium and the note, with a line above.
Band gameBand(double width, const reports::WebImages& images) {
    Band detail;
    detail.name = QStringLiteral("DetailBand1");
    // GameHeight is also the per-game height keepTogether counts, so changing it changes that
    // estimate too.
    detail.height = mm(GameHeight);
    detail.elements.push_back(report::hLine(QRectF(0, 0, width, 0)));
    // Each field starts 2 mm below the band's top line and is 7 mm tall, at its column's x and
    // width.
    const auto text = [&](const Columna& c, const report::FontSpec& font) {
        Element e = report::fieldText(c.name, QRectF(mm(c.x), mm(2), mm(c.width), mm(7)), c.field);
        e.font = font;
        e.alignment = Qt::AlignLeft | Qt::AlignTop;
        return e;
    };
    Element hora = text(Hora, narrow(12, true));
    hora.color = Navy;
    // The Hora value goes through schedule::horaCorta before it prints.
    hora.format = [](const QVariant& v) { return schedule::horaCorta(v); };
    detail.elements.push_back(hora);
    for (const Columna& team : {Visitante, HomeClub}) {
        Element name = text(team, narrow(12, true));
        name.color = Navy;
        detail.elements.push_back(name);
    }
    for (const Columna& logo : {LogoVis, LogoHom})
        detail.elements.push_back(
            report::picture(logo.name, QRectF(mm(logo.x), mm(1), mm(logo.width), mm(8))));
    detail.elements.push_back(text(Estadio, narrow(10, false)));
    Element nota = text(Nota, narrow(10, false));
    nota.wordWrap = true;
    nota.autoStretch = true; // a note of up to 100 characters takes up to three lines
    detail.elements.push_back(nota);
    // Before each game prints, both logos are fetched by the team codes of its record into the
    // pictures found by LogoVis.name and LogoHom.name, so those names must match the pictures
    // added above.
    detail.beforePrint = [images](report::BandEvent& event) {
        images.FetchWebImage(images.teamLogo(event.record.value(QStringLiteral("Cod_Vis")).toString()),
                             net::ImageKind::Jpeg, *event.band.element(LogoVis.name));
        images.FetchWebImage(images.teamLogo(event.record.value(QStringLiteral("Cod_Hom")).toString()),
                             net::ImageKind::Jpeg, *event.band.element(LogoHom.name));
    };
    return detail;
}

Band totalBand() {
    Band summary;
    summary.name = QStringLiteral("QRBand2");
    summary.height = mm(9);
    summary.elements.push_back(gameCount(QStringLiteral("QRExprTotalGral"), QRectF(0, mm(2), mm(120), mm(6)),
                                         QStringLiteral("Total Gral. Juegos: "), 11, false));
    return summary;
}

} // namespace

report::Document TFRepCalendario::run(const login::LeagueContext& league, const CalendarioInput& input) {
    return TFRepCalendario(league, input).run();
}

TFRepCalendario::TFRepCalendario(const login::LeagueContext& league, CalendarioInput input)
    : frame(league), input_(std::move(input)) {
    QryCalendario.setSql(schedule::sqlRepCalendario());
    // Fills Label_Serie as soon as the query opens, before definition() reads it.
    QryCalendario.afterOpen = [this](db::Query&) { QuickRep1BeforePrint(); };
}

void TFRepCalendario::QuickRep1BeforePrint() {
    // An empty result leaves the series line blank rather than reading a field with no row.
    Label_Serie = QryCalendario.isEmpty() ? QString() : QryCalendario.text(QStringLiteral("TipoSerie"));
}

report::Document TFRepCalendario::run() {
    return frame.run(
        {QryCalendario, {}},
        [&](db::Query& q) {
            q.setParam(QStringLiteral("Xcategoria"), input_.categoria);
            q.setParam(QStringLiteral("Xserie"), input_.serie);
        },
        [this] { return definition(); },
        reports::picturesOfEachRow({{QStringLiteral("Cod_Vis"), &reports::WebImages::teamLogo},
                                    {QStringLiteral("Cod_Hom"), &reports::WebImages::teamLogo}}));
}

report::ReportDefinition TFRepCalendario::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Reporte Calendario General");
    def.page.orientation = report::Orientation::Landscape;
    const double width = def.page.contentWidth();

    reports::HeaderOptions options;
    options.subtitles = {
        {QStringLiteral("Label_Categoria"), QStringLiteral("Categoria : ") + input_.descripcionCategoria, 16},
        {QStringLiteral("Label_Serie"), Label_Serie, 12}};
    options.left.reset();
    // The league logo is fetched as on every report, but its picture is hidden.
    options.right =
        reports::HeaderImage{reports::HeaderImage::LeagueLogo, QStringLiteral("QRImageLogoLiga"), false};
    def.pageHeader = frame.pageHeader(def.page, options);
    // Counts each day from the rows already open; the group's keepTogether keeps its own copy of
    // the counts.
    def.groups.push_back(dayGroup(width, gamesByDay(QryCalendario)));
    def.detail = gameBand(width, frame.images());
    def.summary = totalBand();
    def.pageFooters.push_back(frame.pageFooter(def.page));
    return def;
}
