/*
 * Prints the data check of a series: run reads and checks the series once, and turns each problem
 * into a row of an in-memory cursor. The same result goes to definition for the totals line.
 * Column headings, detail fields and the two rule lines share one column table whose widths add up
 * to 254 mm. With no problems, the cursor holds one row that carries only the Sin problemas text.
 */
#include "competition/RepRevisionDatos.h"

#include "league/Lookup.h"
#include "platform/report/Cursor.h"
#include "reports/Styles.h"

using report::Band;
using report::Element;
using report::mm;

namespace {

const QString SinProblemas = QStringLiteral("Sin problemas");

// Each entry gives the heading, the field, the left edge and the width in mm. Each edge follows
// the one before it: Equipos starts at 14 + 22 = 36, and the last column ends at 222 + 32 = 254.
const std::vector<reports::Column>& columnas() {
    static const std::vector<reports::Column> c{
        {QStringLiteral("Juego"), QStringLiteral("NumJuego"), 0, 14},
        {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 14, 22},
        {QStringLiteral("Equipos"), QStringLiteral("Equipos"), 36, 74},
        {QStringLiteral("Revision"), QStringLiteral("Revision"), 110, 34},
        {QStringLiteral("Equipo"), QStringLiteral("Equipo"), 144, 46},
        {QStringLiteral("Esperado"), QStringLiteral("Esperado"), 190, 32},
        {QStringLiteral("Encontrado"), QStringLiteral("Encontrado"), 222, 32},
    };
    return c;
}

// Lists the field names in the same order in which filas fills the values of each row.
const QStringList& campos() {
    static const QStringList c{QStringLiteral("NumJuego"),  QStringLiteral("Fecha"),
                               QStringLiteral("Equipos"),   QStringLiteral("Revision"),
                               QStringLiteral("Equipo"),    QStringLiteral("Esperado"),
                               QStringLiteral("Encontrado")};
    return c;
}

// The rows the report prints; with no problem, one row that says so (an empty report has no pages).
std::vector<QVariantList> filas(const competition::Revision& r) {
    std::vector<QVariantList> out;
    for (const competition::Problema& p : r.problemas)
        out.push_back({p.numJuego, p.fecha.date().toString(QStringLiteral("yyyy-MM-dd")), p.equipos,
                       p.revision, p.equipo, p.esperado, p.encontrado});
    if (out.empty())
        out.push_back({QVariant(), QVariant(), QVariant(), SinProblemas, QVariant(), QVariant(), QVariant()});
    return out;
}

Band encabezados() {
    Band band;
    band.name = QStringLiteral("ColumnHeaderBand1");
    band.height = mm(6);
    reports::addHeadings(band, columnas(), 0.5, 5, 9);
    for (Element& e : band.elements)
        e.color = reports::Navy;
    // The rule spans the same 254 mm as the columns and sits one unit above the band's bottom.
    band.elements.push_back(report::hLine(QRectF(0, band.height - 1, mm(254), 0)));
    return band;
}

Band detalle() {
    Band band;
    band.name = QStringLiteral("DetailBand1");
    band.height = mm(5);
    reports::addFields(band, columnas(), 0.5, 4.5, 9);
    // The clubs, club and check columns are aligned left at the top; the others keep the alignment
    // addFields gave them.
    for (Element& e : band.elements)
        if (e.field == QLatin1String("Equipos") || e.field == QLatin1String("Equipo") ||
            e.field == QLatin1String("Revision"))
            e.alignment = Qt::AlignLeft | Qt::AlignTop;
    return band;
}

Band resumen(const competition::Revision& r) {
    Band band;
    band.name = QStringLiteral("SummaryBand1");
    band.height = mm(9);
    band.elements.push_back(report::hLine(QRectF(0, mm(1), mm(254), 0)));
    Element total = report::label(QStringLiteral("QRLabelResumen"), QRectF(0, mm(2.5), mm(254), mm(6)),
                                  QStringLiteral("Juegos revisados: %1    Problemas encontrados: %2")
                                      .arg(r.juegosRevisados)
                                      .arg(r.problemas.size()));
    total.font = report::font(10, true);
    total.color = reports::Navy;
    band.elements.push_back(total);
    return band;
}

} // namespace

QString tituloRevision(const RevisionInput& input) {
    QString titulo = QStringLiteral("Serie %1 (%2)").arg(input.descripcionSerie, input.serie);
    // A category of 0 or below leaves the title at the series only.
    if (input.categoria > 0)
        titulo += QStringLiteral(", Categoria") + league::captionCategoria(input.descripcionCategoria);
    return titulo;
}

report::Document TFRepRevisionDatos::run(const login::LeagueContext& league, const RevisionInput& input) {
    return TFRepRevisionDatos(league, input).run();
}

TFRepRevisionDatos::TFRepRevisionDatos(const login::LeagueContext& league, RevisionInput input)
    : frame(league), input_(std::move(input)) {}

report::Document TFRepRevisionDatos::run() {
    // definition receives the revision as a parameter, so the class keeps no copy of it.
    const competition::Revision revision =
        competition::revisar(competition::leerRevision(frame.league(), input_.serie), input_.categoria);
    report::MemoryCursor rows(campos(), filas(revision));
    return frame.run(rows, [&] { return definition(revision); });
}

report::ReportDefinition TFRepRevisionDatos::definition(const competition::Revision& revision) const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Revision de Datos");
    def.page.orientation = report::Orientation::Landscape;
    reports::HeaderOptions header;
    header.subtitles = {
        {QStringLiteral("QRLabelTitulo"), QStringLiteral("Revision de Datos"), 14, reports::Subtitle::Red},
        {QStringLiteral("QRLabelSerie"), tituloRevision(input_), 12, reports::Subtitle::Maroon}};
    // The header has no picture on its right side.
    header.right.reset();
    def.pageHeader = frame.pageHeader(def.page, header);
    def.columnHeader = encabezados();
    def.detail = detalle();
    def.summary = resumen(revision);
    def.pageFooters.push_back(frame.pageFooter(def.page));
    return def;
}
