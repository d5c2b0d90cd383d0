/*
 * Lays out a leaders ranking in two side-by-side columns, from rows already held in memory, with
 * one group per category ID. Each category's header shows its name and, for categories 1 and 10,
 * the qualifying minimum. Each line shows the rank, photo, player, team and quantity, and rank 1
 * adds a blue cup and a red dot. The cup and dot images are made once and cached in function
 * statics, and player photos are fetched line by line in beforePrint. tituloRanking and
 * tituloPeriodo build title texts from the top count, the category and the period.
 */
#include "stats/RepTOPLideres.h"

#include "league/Innings.h"
#include "league/Lookup.h"
#include "reports/Artwork.h"
#include "reports/Styles.h"

#include <QPainter>

using report::Band;
using report::Element;
using report::mm;

namespace {

const QColor Maroon(128, 0, 0);

// Names of detail and header elements that beforePrint looks up again; because both places use the
// same constants, the names cannot drift apart.
const QString Trofeo = QStringLiteral("QRImageTrofeo");
const QString Rank = QStringLiteral("QRDBTextRank");
const QString Foto = QStringLiteral("QRImageFoto");
const QString Punto = QStringLiteral("QRShapePunto");

// The awards cup in dark blue, its shading kept.
QImage trofeoAzul() {
    // Converted and recoloured once, on the first call, and reused afterwards.
    static const QImage cup = [] {
        QImage image = reports::artwork::trophy().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int light = qGray(line[x]);
                // Each pixel's grey level drives a dark-blue tint while its alpha is kept: white
                // (255) becomes (51, 63, 229) and black becomes (0, 0, 70).
                line[x] = qRgba(light / 5, light / 4, 70 + light * 5 / 8, qAlpha(line[x]));
            }
        }
        return image;
    }();
    return cup;
}

QImage puntoRojo() {
    static const QImage dot = [] {
        // A transparent 48 × 48 image holding an antialiased red circle 40 across, inset 4 on
        // every side, drawn once and cached.
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(QRectF(4, 4, 40, 40));
        return image;
    }();
    return dot;
}

const QString Minimo = QStringLiteral("QRLabelMinimo");

// The line under a rate category's name: the qualifying minimum its leaders reached, so that a player
// missing from the list is explained. Empty for the other categories.
QString lineaMinimo(int id, const stats::Minimos& m, config::InningsDisplay innings) {
    // Category 1 reads the turnos minimum and category 10 the innings minimum; when innings show
    // in thirds, the innings figure goes through minimoEnTercios first.
    if (id == 1)
        return QStringLiteral("Minimo: ") + m.turnos + QStringLiteral(" apariciones al plato");
    if (id == 10)
        return QStringLiteral("Minimo: ") +
               (innings == config::InningsDisplay::Thirds ? league::minimoEnTercios(m.innings.toDouble())
                                                          : m.innings) +
               QStringLiteral(" innings lanzados");
    return {};
}

report::Group porEncasillado(const report::PageSetup& page, const stats::Minimos& minimos,
                             config::InningsDisplay innings) {
    report::Group g;
    g.name = QStringLiteral("QRGroup1");
    g.key = report::Group::onField(QStringLiteral("ID"));
    // The category name reprints on each new page that continues a category, and keepWithNext
    // keeps it from standing alone at a page foot.
    g.reprintOnNewPage = true;
    g.header.name = QStringLiteral("GroupHeaderBand1");
    g.header.height = mm(9);
    g.header.keepWithNext = true;
    Element name = report::fieldText(QStringLiteral("QRDBTextEnCasillado"),
                                     QRectF(mm(1), mm(1), page.columnWidth() - mm(3), mm(7)),
                                     QStringLiteral("EnCasillado"));
    name.font = report::font(11, true, true);
    name.color = Maroon;
    name.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    name.frame = report::Frame::all();
    g.header.elements.push_back(name);
    // The label starts with no text and beforePrint fills it for each category. It sits at 8.5 mm
    // and is 5 mm tall, ending at 13.5 mm, so it fits only in the 14 mm height.
    Element minimo = report::label(Minimo, QRectF(mm(1), mm(8.5), page.columnWidth() - mm(3), mm(5)), {});
    minimo.font = report::font(8, false, true);
    minimo.color = Maroon;
    minimo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    g.header.elements.push_back(minimo);
    g.header.beforePrint = [minimos, innings](report::BandEvent& event) {
        const QString linea = lineaMinimo(event.record.value(QStringLiteral("ID")).toInt(), minimos, innings);
        Element* e = event.band.element(Minimo);
        e->text = linea;
        e->visible = !linea.isEmpty();
        // Without a minimum the header shrinks back to 9 mm, holding the name alone; both heights
        // are set on every header, so neither carries over.
        event.band.height = linea.isEmpty() ? mm(9) : mm(14);
    };
    return g;
}

// A quantity of innings in the categories `enInnings` reads as the setting says.
Band detalle(const reports::WebImages& images, const QSet<int>& enInnings, config::InningsDisplay innings) {
    Band band;
    band.name = QStringLiteral("DetailBand1");
    band.height = mm(16);
    // The cup sits under the rank field at the left, both 12 mm wide from x = 1 mm.
    band.elements.push_back(report::picture(Trofeo, QRectF(mm(1), mm(1), mm(12), mm(13)), trofeoAzul()));
    Element rank = report::fieldText(Rank, QRectF(mm(1), mm(3), mm(12), mm(6)), QStringLiteral("Rank"));
    rank.font = report::font(11, true);
    rank.alignment = Qt::AlignCenter;
    band.elements.push_back(rank);
    band.elements.push_back(report::picture(Foto, QRectF(mm(15), mm(1), mm(11), mm(13))));
    Element jugador = report::fieldText(QStringLiteral("QRDBTextJugador"),
                                        QRectF(mm(28), mm(2), mm(43), mm(5)), QStringLiteral("Jugador"));
    jugador.font = report::font(9, true);
    band.elements.push_back(jugador);
    Element equipo = report::fieldText(QStringLiteral("QRDBTextEquipo"),
                                       QRectF(mm(28), mm(7.5), mm(43), mm(5)), QStringLiteral("Equipo"));
    equipo.font = report::font(8);
    band.elements.push_back(equipo);
    Element cantidad = reports::whiteOnNavy(QStringLiteral("QRDBTextCantidad"),
                                            QRectF(mm(72), mm(2), mm(21), mm(8)), QString(), 13);
    cantidad.kind = report::ElementKind::Field;
    cantidad.field = QStringLiteral("Cantidad");
    band.elements.push_back(cantidad);
    // The red dot sits under the quantity box, at 81–84 mm inside its 72–93 mm span.
    band.elements.push_back(report::picture(Punto, QRectF(mm(81), mm(11), mm(3), mm(3)), puntoRojo()));
    // The rule is 94 mm long, the width the line's elements reach within a column.
    band.elements.push_back(report::hLine(QRectF(0, band.height - 1, mm(94), 0)));

    const league::TextoNumero cantidadInnings =
        league::textoInnings(innings, [](const QVariant& v) { return report::displayText(v); });
    band.beforePrint = [images, enInnings, cantidadInnings](report::BandEvent& event) {
        // Categories listed in enInnings get the innings text, and the rest get a
        // default-constructed TextoNumero; the format is set on every line, so one category's
        // choice never carries into another's.
        const bool enTercios = enInnings.contains(event.record.value(QStringLiteral("ID")).toInt());
        event.band.element(QStringLiteral("QRDBTextCantidad"))->format =
            enTercios ? cantidadInnings : league::TextoNumero();
        // Each line asks for its own player's photo by Cod_Jugador, delivered into the Foto
        // element.
        images.FetchWebImage(images.playerPhoto(event.record.value(QStringLiteral("Cod_Jugador")).toString()),
                             net::ImageKind::Jpeg, *event.band.element(Foto));
        // Every line with rank 1 gets the cup and the dot, so tied leaders each get them.
        const bool primero = event.record.value(QStringLiteral("Rank")).toInt() == 1;
        event.band.element(Trofeo)->visible = primero;
        event.band.element(Punto)->visible = primero;
        // The rank stands on the cup when there is one.
        event.band.element(Rank)->color = primero ? QColor(Qt::white) : reports::Navy;
    };
    return band;
}

} // namespace

// For example, a top of 10 gives "Ranking Top 10, Categoria " followed by the category's caption.
QString tituloRanking(int top, const QString& descripcionCategoria) {
    return QStringLiteral("Ranking Top ") + QString::number(top) + QStringLiteral(", Categoria ") +
           league::captionCategoria(descripcionCategoria);
}

QString tituloPeriodo(const league::Seleccion& s) {
    // The year when the selection is by year, otherwise the series description.
    return QStringLiteral("Correspondiente a ") + (s.porAno() ? s.year : s.descripcionSerie);
}

// Builds a report object for this one call and returns the document it produces.
report::Document TFRepTOPLideres::run(const login::LeagueContext& league, const TopLideresInput& input) {
    return TFRepTOPLideres(league, input).run();
}

TFRepTOPLideres::TFRepTOPLideres(const login::LeagueContext& league, TopLideresInput input)
    : frame(league), input_(std::move(input)) {}

report::Document TFRepTOPLideres::run() {
    // The rows come from the input's fields and rows through a memory cursor, not from a query;
    // Cod_Jugador is paired with WebImages::playerPhoto, the same function beforePrint uses to
    // address each photo.
    report::MemoryCursor rows(input_.lideres.campos, input_.lideres.filas);
    return frame.run(rows, [this] { return definition(); },
                     {{QStringLiteral("Cod_Jugador"), &reports::WebImages::playerPhoto}});
}

report::ReportDefinition TFRepTOPLideres::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Reporte");
    def.page.columns = 2; // Letter, portrait, the columns side by side
    // No gap between the two columns; the group header's elements are sized from
    // page.columnWidth().
    def.page.columnSpacing = 0;

    reports::HeaderOptions header;
    header.subtitles = {
        {QStringLiteral("Label_Ranking"), input_.Label_Ranking, 14, reports::Subtitle::Maroon},
        {QStringLiteral("QR_SERIE_YEAR"), input_.QR_SERIE_YEAR, 12, reports::Subtitle::Red}};
    header.below = mm(2);
    def.pageHeader = frame.pageHeader(def.page, header);
    // One innings setting feeds both the minimum line in the category header and the quantities on
    // the lines.
    const config::InningsDisplay innings = frame.league().settings.innings;
    def.groups.push_back(porEncasillado(def.page, input_.lideres.minimos, innings));
    def.detail = detalle(frame.images(), input_.lideres.enInnings, innings);
    reports::FooterOptions footer;
    footer.webAddress = false; // the contact line without its web address
    def.pageFooters.push_back(frame.pageFooter(def.page, footer));
    return def;
}
