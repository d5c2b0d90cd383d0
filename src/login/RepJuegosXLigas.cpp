/*
 * Describes the games-per-league report as data and lays it out from the counted rows. The page
 * header carries the logo, title lines, period, currency and two-line column headings; the detail
 * band prints one row per record; two groups, currency and then partner, each break the page,
 * restart its numbering and close with a footer of running sums; the page footer shows the page
 * count and the print date and time. Both run() overloads check the period, have
 * JuegosXLigas::contar fill QryJuegosXLigas, and pass that query to layoutReport through a cursor.
 * They differ only in where JuegosXLigas gets its data: from the session, or from a league list
 * and a connection the caller supplies.
 */
#include "login/RepJuegosXLigas.h"

#include "platform/db/WorkInProgress.h"
#include "platform/jobs/Progress.h"
#include "reports/Artwork.h"
#include "reports/PageFrame.h"
#include "reports/Styles.h"

#include <QLocale>
#include <stdexcept>

using report::Band;
using report::Element;
using report::mm;

namespace {

// Used both as the document title and as the header's title line.
const QString Titulo = QStringLiteral("Reporte de Juegos Subidos por Ligas o Equipos");

// A column of the report: its heading on one or two lines, the field, x and width in millimetres.
struct Columna {
    QString linea1;
    QString linea2;
    QString field;
    double x, width;
    Qt::Alignment alignment;
};

// Each x is the previous x plus its width (0+62=62, 62+18=80, … 170+25.9=195.9 mm), so the last
// column ends at 195.9 mm: a Letter page (215.9 mm) less two 10 mm margins.
const std::vector<Columna>& columnas() {
    // A function-local static, so it is built once on first use, and that build is thread-safe for
    // report jobs.
    static const std::vector<Columna> c{
        {QStringLiteral("Nombre Liga/Equipo"), QString(), QStringLiteral("Nombre"), 0, 62, Qt::AlignLeft},
        {QStringLiteral("Cant."), QStringLiteral("Juegos"), QStringLiteral("Cant_Juegos"), 62, 18,
         Qt::AlignHCenter},
        {QStringLiteral("Pago x"), QStringLiteral("Juegos"), QStringLiteral("PagoXJuego"), 80, 22,
         Qt::AlignRight},
        {QStringLiteral("Monto"), QStringLiteral("Total"), QStringLiteral("Monto"), 102, 26, Qt::AlignRight},
        {QStringLiteral("Porc."), QStringLiteral("Socio"), QStringLiteral("Porc_Socio"), 128, 16,
         Qt::AlignRight},
        {QStringLiteral("Monto"), QStringLiteral("Socio"), QStringLiteral("MontoSocio"), 144, 26,
         Qt::AlignRight},
        {QStringLiteral("Neto"), QStringLiteral("KELMARO"), QStringLiteral("Neto_KELMARO"), 170, 25.9,
         Qt::AlignRight},
    };
    return c;
}

// A linear search by field name; a name missing from the table throws logic_error.
const Columna& columna(const QString& field) {
    for (const Columna& c : columnas())
        if (c.field == field)
            return c;
    throw std::logic_error("columna desconocida");
}

// The four columns the footers total.
const QStringList Totalizadas{QStringLiteral("Cant_Juegos"), QStringLiteral("Monto"),
                              QStringLiteral("MontoSocio"), QStringLiteral("Neto_KELMARO")};

// Rounds half away from zero and prints no decimals: a sum of 41.5 prints "42".
QString entero(const QVariant& value) {
    return QString::number(qRound64(value.toDouble()));
}

// Vertical alignment is always top; only the horizontal part comes from the caller.
Element texto(Element e, double pointSize, bool bold, Qt::Alignment alignment, QColor color = Qt::black) {
    e.font = report::font(pointSize, bold);
    e.alignment = alignment | Qt::AlignTop;
    e.color = color;
    return e;
}

// centro leaves 27 mm free on each side, which clears the 25 mm logo on the left. Its height is
// zero because linea sets each element's own y and height. The 40 mm band holds text lines at 1,
// 9.5, 16.5 and 22 mm and the heading strip from 29 to 39 mm.
Band encabezado(const report::PageSetup& page) {
    const double width = page.contentWidth();
    const QRectF centro(mm(27), 0, width - 2 * mm(27), 0);
    Band band;
    band.name = QStringLiteral("PageHeader1");
    band.height = mm(40);
    Element logo = report::picture(QStringLiteral("Picture1"), QRectF(0, mm(1), mm(25), mm(20)),
                                   reports::artwork::mark());
    logo.stretchImage = false;
    band.elements.push_back(logo);
    // Names an element and places it across the central strip at y mm with height h mm.
    const auto linea = [&](const QString& name, double y, double h, Element e) {
        e.name = name;
        e.box = QRectF(centro.left(), mm(y), centro.width(), mm(h));
        band.elements.push_back(e);
    };
    Element marca =
        texto(report::label({}, {}, QStringLiteral("KELMARO")), 16, true, Qt::AlignHCenter, reports::Navy);
    marca.font.italic = true;
    linea(QStringLiteral("MemoKelmaro"), 1, 8, marca);
    Element titulo = texto(report::label({}, {}, Titulo), 13, true, Qt::AlignHCenter, QColor(128, 0, 0));
    titulo.font.italic = true;
    linea(QStringLiteral("MemoTitulo"), 9.5, 7, titulo);
    linea(QStringLiteral("MemoPeriodo"), 16.5, 5.5,
          texto(report::computed({}, {},
                                 [](const report::Record& r) {
                                     // Built for each record from its FechaDESDE and FechaHASTA
                                     // fields: "Del <desde> al <hasta>".
                                     return QStringLiteral("Del ") +
                                            report::displayText(r.value("FechaDESDE")) +
                                            QStringLiteral(" al ") +
                                            report::displayText(r.value("FechaHASTA"));
                                 }),
                10, false, Qt::AlignHCenter));
    linea(QStringLiteral("MemoMoneda"), 22, 5.5,
          texto(report::fieldText({}, {}, QStringLiteral("MonedaDESC")), 11, true, Qt::AlignHCenter,
                reports::Navy));

    // Headings on two lines, over a light band.
    Element fondo = report::rectangle(QRectF(0, mm(29), width, mm(10)));
    fondo.background = QColor(230, 230, 240);
    band.elements.push_back(fondo);
    for (const Columna& c : columnas()) {
        // Heading lines sit at 29.8 and 34.3 mm, each 4.5 mm tall, so the second ends at 38.8 mm,
        // inside the 10 mm strip. Only "Nombre Liga/Equipo" has an empty second line, which is
        // skipped. The suffix 1 or 2 comes from y < 30.
        for (const auto& [y, text] : {std::pair{29.8, c.linea1}, std::pair{34.3, c.linea2}}) {
            if (text.isEmpty())
                continue;
            Element h =
                reports::headingLabel(QStringLiteral("Titulo%1_%2").arg(c.field).arg(y < 30 ? 1 : 2),
                                      QRectF(mm(c.x + 0.5), mm(y), mm(c.width - 1), mm(4.5)), text, 9);
            h.alignment = c.alignment | Qt::AlignTop;
            band.elements.push_back(h);
        }
    }
    return band;
}

// Insets the cell 0.5 mm on each side of its column (width − 1), so neighbouring texts never
// touch; y defaults to 1 mm within the 6 mm detail band.
Element celda(const Columna& c, Element e, double pointSize, bool bold, double y = 1) {
    e.box = QRectF(mm(c.x + 0.5), mm(y), mm(c.width - 1), mm(4.5));
    e.font = report::font(pointSize, bold);
    e.alignment = c.alignment | Qt::AlignTop;
    return e;
}

Band detalle() {
    Band band;
    band.name = QStringLiteral("MasterData1");
    band.height = mm(6);
    for (const Columna& c : columnas()) {
        Element e = celda(c, report::fieldText(QStringLiteral("Memo") + c.field, {}, c.field), 9, false);
        // An exact comparison: only the right-aligned money and share columns get two decimals,
        // while the centred count and the name keep their plain text.
        if (c.alignment == Qt::AlignRight)
            e.format = dosDecimales;
        band.elements.push_back(e);
    }
    return band;
}

// Totals of one group: a caption under the name column, then the four sums, reset once printed.
Band totales(const report::PageSetup& page, const QString& name, Element caption) {
    Band band;
    band.name = name;
    band.height = mm(8);
    band.elements.push_back(report::hLine(QRectF(0, mm(0.5), page.contentWidth(), 0)));
    band.elements.push_back(celda(columna(QStringLiteral("Nombre")), std::move(caption), 9, true, 2));
    for (const QString& field : Totalizadas) {
        Element sum = celda(columna(field), report::runningSum(name + field, {}, field, true), 9, true, 2);
        // The game count prints as a whole number; the money columns print with two decimals.
        sum.format = field == QStringLiteral("Cant_Juegos") ? entero : dosDecimales;
        band.elements.push_back(sum);
    }
    return band;
}

// A group on a field that starts a page of its own, numbered from 1, and repeats its header on every page.
report::Group enPaginasPropias(const QString& name, const QString& field) {
    report::Group g;
    g.name = name;
    g.key = report::Group::onField(field);
    g.header.name = name;
    g.newPageOnChange = g.reprintOnNewPage = g.restartPageNumbers = true;
    return g;
}

report::Group porMoneda(const report::PageSetup& page) {
    report::Group g = enPaginasPropias(QStringLiteral("GroupHeaderMoneda"), QStringLiteral("Moneda"));
    g.footer = totales(page, QStringLiteral("GroupFooterMoneda"),
                       report::computed(QStringLiteral("MemoTotalesMoneda"), {}, [](const report::Record& r) {
                           return QStringLiteral("Totales ") +
                                  r.value(QStringLiteral("MonedaDESC")).toString() + QStringLiteral(" :");
                       }));
    return g;
}

report::Group porSocio(const report::PageSetup& page) {
    // Nested inside the currency group by its place in def.groups; its 7 mm header prints "Socio:
    // <name>".
    report::Group g = enPaginasPropias(QStringLiteral("GroupHeaderSocio"), QStringLiteral("Socio"));
    g.header.height = mm(7);
    g.header.keepWithNext = true;
    g.header.elements.push_back(texto(
        report::computed(QStringLiteral("MemoSocio"), QRectF(0, mm(1.5), mm(120), mm(5)),
                         [](const report::Record& r) {
                             return QStringLiteral("Socio: ") + r.value(QStringLiteral("Socio")).toString();
                         }),
        10, true, Qt::AlignLeft, reports::Navy));
    Element cuenta = report::runningCount(QStringLiteral("MemoCuentaSocio"), {}, true);
    // Turns the group's running count into the caption "Totales: n  ".
    cuenta.format = [](const QVariant& n) {
        return QStringLiteral("Totales: ") + n.toString() + QStringLiteral("  ");
    };
    g.footer = totales(page, QStringLiteral("GroupFooterSocio"), cuenta);
    return g;
}

// A rule along the top, "pag. x de y" on the left, and date and time on the right; the date box
// ends at width − 22 mm and the time box fills the last 20 mm, leaving a 2 mm gap.
Band pie(const report::PageSetup& page) {
    const double width = page.contentWidth();
    Band band;
    band.name = QStringLiteral("PageFooter1");
    band.height = mm(7);
    band.elements.push_back(report::hLine(QRectF(0, 1, width, 0)));
    band.elements.push_back(
        texto(report::pageNumber(QRectF(0, mm(1.5), mm(60), mm(5)), QStringLiteral("pag. %1 de %2")), 9,
              false, Qt::AlignLeft));
    Element fecha =
        texto(report::printDate(QRectF(width - mm(44), mm(1.5), mm(22), mm(5))), 9, false, Qt::AlignRight);
    Element hora =
        texto(report::printTime(QRectF(width - mm(20), mm(1.5), mm(20), mm(5))), 9, false, Qt::AlignRight);
    band.elements.push_back(fecha);
    band.elements.push_back(hora);
    return band;
}

} // namespace

// A fixed US-English locale, so the output does not depend on the system locale: 1234.5 prints
// "1,234.50". A null value prints empty rather than "0.00".
QString dosDecimales(const QVariant& value) {
    static const QLocale formato(QLocale::English, QLocale::UnitedStates);
    return value.isNull() ? QString() : formato.toString(value.toDouble(), 'f', 2);
}

report::ReportDefinition RepJuegosXLigas::definition() {
    report::ReportDefinition def;
    def.title = Titulo;
    // The margins must be set before the header, groups and footer are built, because each of them
    // reads page.contentWidth().
    def.page.margins = report::Margins{mm(10), mm(10), mm(10), mm(10)}; // Letter, portrait
    def.pageHeader = encabezado(def.page);
    def.groups = {porMoneda(def.page), porSocio(def.page)};
    def.detail = detalle();
    def.pageFooters.push_back(pie(def.page));
    return def;
}

namespace {
// Fills QryJuegosXLigas for the period, then builds a fresh definition and lays it out over the
// query's rows.
std::optional<report::Document> contarYMostrar(login::JuegosXLigas& juegos, const login::Periodo& periodo,
                                               const report::LayoutOptions& layout) {
    juegos.contar(periodo);
    report::QueryCursor rows(juegos.QryJuegosXLigas);
    return report::layoutReport(RepJuegosXLigas::definition(), rows, layout);
}

// Reports the problem through jobs::current() and returns false; it is the same check Button2Click
// makes before it starts a job.
bool periodoValido(const login::Periodo& periodo) {
    const QString problema = login::problemaPeriodo(periodo);
    if (!problema.isEmpty())
        jobs::current().message(problema);
    return problema.isEmpty();
}
} // namespace

// The WorkInProgress object lives until the function returns, so it spans both the count and the
// layout.
std::optional<report::Document> RepJuegosXLigas::run(login::Session& session, const login::Periodo& periodo,
                                                     const report::LayoutOptions& layout) {
    if (!periodoValido(periodo))
        return std::nullopt;
    const db::WorkInProgress busy;
    login::JuegosXLigas juegos(session);
    return contarYMostrar(juegos, periodo, layout);
}

// No WorkInProgress here: the data come from the given league list and the caller's connection to
// the central database.
std::optional<report::Document> RepJuegosXLigas::run(const login::Recorrido& recorrido,
                                                     db::Connection& central, const login::Periodo& periodo,
                                                     const report::LayoutOptions& layout) {
    if (!periodoValido(periodo))
        return std::nullopt;
    login::JuegosXLigas juegos(recorrido, central);
    return contarYMostrar(juegos, periodo, layout);
}
