/*
 * Builds the expanded standings report of one division, on a landscape page. The constructor
 * attaches the SQL of both queries and registers the computed columns. run hands both queries to
 * the report frame. Its parameter step first reads every head-to-head win count into ganados_ and
 * only then sets the standings' parameters, so the per-row calculation can look wins up as each
 * standings row opens. definition lays out the page header, division group, detail and legend, and
 * takes the six rival column headings from the first rows of the opened standings.
 */
#include "competition/RepStandingPlus.h"

#include "competition/StandingBands.h"
#include "competition/StandingData.h"
#include "competition/StandingQueries.h"

using report::Band;
using report::Element;
using report::mm;

namespace competition {
// n must lie between 1 and 6. The returned name serves both as the computed field and, with a
// QRLabel prefix, as the header label that definition later renames.
QString celdaContra(int n) {
    static const char* const names[] = {"G_1RO", "G_2DO", "G_3RO", "G_4TO", "G_5TO", "G_6TO"};
    return QString::fromLatin1(names[n - 1]);
}
} // namespace competition

namespace {

constexpr int Rivales = 6; // columns of the head-to-head grid
const QColor Green(0, 128, 0);

// Summary band at the end of the report, with the meaning of each abbreviation used in the column
// headings.
Band legendBand() {
    Band band;
    band.name = QStringLiteral("SummaryBand1");
    const QStringList lines{QStringLiteral("GRA = General Run Average"),
                            QStringLiteral("CA = Total de Carreras Anotadas"),
                            QStringLiteral("CP = Total de Carreras Permitidas"),
                            QStringLiteral("J = Total de Juegos Jugados"),
                            QStringLiteral("G = Total de Juegos Ganados"),
                            QStringLiteral("P = Total de Juegos Perdidos"),
                            QStringLiteral("PCT = Porcentaje de Ganados y Perdidos"),
                            QStringLiteral("DIF = Distancia (en juegos) con el 1er Lugar")};
    // The height grows with the line count: eight lines of 4.5 mm plus a 3 mm top margin give 39
    // mm.
    band.height = mm(3 + 4.5 * lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        Element e = report::label(QStringLiteral("QRLabelLeyenda%1").arg(i + 1),
                                  QRectF(mm(12), mm(3 + 4.5 * i), mm(120), mm(4.5)), lines[i]);
        // Only the first line, the GRA definition, is printed in bold.
        e.font = report::font(8, i == 0);
        band.elements.push_back(e);
    }
    return band;
}

} // namespace

// Builds a throwaway instance for one run, so the hash and queries of one print never outlive it.
report::Document TFrRepSTANDING_PLUS_3::run(const login::LeagueContext& league, const StandingInput& input) {
    return TFrRepSTANDING_PLUS_3(league, input).run();
}

TFrRepSTANDING_PLUS_3::TFrRepSTANDING_PLUS_3(const login::LeagueContext& league, StandingInput input)
    : frame(league), input_(std::move(input)) {
    QryStandingPLUS.setSql(competition::sqlStandingPLUS());
    QryGanadosAotros.setSql(competition::sqlGanadosAotros());
    // The work columns must be declared before the query opens so that each row has slots for
    // them; the calcFields callback set below then fills those slots row by row.
    for (const char* field : {"Posicion", "DIF", "TotalJuegos", "GRA"})
        QryStandingPLUS.addCalcField(QString::fromLatin1(field));
    for (int n = 1; n <= Rivales; ++n)
        QryStandingPLUS.addCalcField(competition::celdaContra(n));
    QryStandingPLUS.calcFields = [this](db::Query& q) { QryStandingPLUSCalcFields(q); };
}

report::Document TFrRepSTANDING_PLUS_3::run() {
    return frame.run(
        {QryStandingPLUS, {&QryGanadosAotros}},
        [&](db::Query& q) {
            // The win counts are read before the standings' parameters are set, because the
            // calculated head-to-head cells of every standings row look them up in ganados_ as the
            // rows open.
            abrirGanados();
            competition::parametrosStanding(q, input_.serie, input_.categoria, input_.division);
        },
        [this] { return definition(); });
}

void TFrRepSTANDING_PLUS_3::abrirGanados() {
    // Closing first lets the parameters be set again on every run. The query is closed once more
    // at the end because only the hash is kept.
    QryGanadosAotros.close();
    competition::parametrosStanding(QryGanadosAotros, input_.serie, input_.categoria, input_.division);
    QryGanadosAotros.open();
    // Dropping the previous run's counts keeps a pair that is missing now from showing an old
    // value.
    ganados_.clear();
    // Each row becomes one hash entry. For example, winner A, loser B, Ganados 3 is stored as key
    // (A, B) with value 3.
    for (int r = 0; r < QryGanadosAotros.recordCount(); ++r)
        ganados_.insert({QryGanadosAotros.value(r, QStringLiteral("CodigoGanador")).toString(),
                         QryGanadosAotros.value(r, QStringLiteral("CodigoPerdedor")).toString()},
                        QryGanadosAotros.value(r, QStringLiteral("Ganados")).toInt());
    QryGanadosAotros.close();
}

// The rows are the one division's teams in ranking order: the first is the leader, and the first six
// head the grid's columns.
void TFrRepSTANDING_PLUS_3::QryStandingPLUSCalcFields(db::Query& q) {
    // The row index gives the position: row 0 is Posicion 1, row 4 is Posicion 5.
    const int row = q.recNo();
    const int w = q.asInt(QStringLiteral("JG")), l = q.asInt(QStringLiteral("JP"));
    q.setCalcValue(QStringLiteral("Posicion"), row + 1);
    // Games behind are always measured against row 0, so the leader's own DIF compares the leader
    // with itself.
    q.setCalcValue(QStringLiteral("DIF"),
                   competition::gamesBehind(q.value(0, QStringLiteral("JG")).toInt(),
                                            q.value(0, QStringLiteral("JP")).toInt(), w, l));
    q.setCalcValue(QStringLiteral("TotalJuegos"), w + l);
    // No runs allowed leaves the ratio undefined: printed empty. One decimal is all the ratio says.
    const double cp = q.asDouble(QStringLiteral("CP"));
    // Example: CA 45 and CP 36 give 45 / 36 × 100 = 125.0.
    q.setCalcValue(QStringLiteral("GRA"),
                   cp == 0 ? QVariant()
                           : QVariant(QString::number(q.asDouble(QStringLiteral("CA")) / cp * 100, 'f', 1)));
    const QString team = q.text(QStringLiteral("CodigoEquipo"));
    for (int n = 1; n <= Rivales; ++n) {
        QVariant cell;
        // With only four teams, n = 5 and 6 have no rival row, so those cells stay null and print
        // blank.
        if (n <= q.recordCount()) {
            const QString rival = q.value(n - 1, QStringLiteral("CodigoEquipo")).toString();
            // The cell where a team meets itself shows "--". A pair with no recorded win shows 0.
            cell = rival == team ? QStringLiteral("--") : QString::number(ganados_.value({team, rival}, 0));
        }
        q.setCalcValue(competition::celdaContra(n), cell);
    }
}

// Position n of the list heads grid column n + 1. Rows past the end of the standings leave empty
// strings, so the list always holds six entries.
QStringList TFrRepSTANDING_PLUS_3::headings() const {
    QStringList names;
    for (int n = 0; n < Rivales; ++n)
        names << (n < QryStandingPLUS.recordCount()
                      ? QryStandingPLUS.value(n, QStringLiteral("NombreCorto")).toString()
                      : QString());
    return names;
}

report::ReportDefinition TFrRepSTANDING_PLUS_3::definition() const {
    report::ReportDefinition def;
    def.title = QStringLiteral("Reporte de Standing Expandido");
    def.page.orientation = report::Orientation::Landscape;
    const report::PageSetup& page = def.page;

    competition::StandingForm form;
    form.title = QStringLiteral("S T A N D I N G (EXPANDIDO)");
    form.QR_SERIE = input_.QR_SERIE;
    form.right = reports::HeaderImage{reports::HeaderImage::Mark, QStringLiteral("QRImage1")};
    form.teamLogo = false;
    form.columns = {
        {QStringLiteral("E Q U I P O S"), QStringLiteral("Equipo"), 2, 70},
        {QStringLiteral("J"), QStringLiteral("TotalJuegos"), 72, 11},
        {QStringLiteral("G"), QStringLiteral("JG"), 83, 11},
        {QStringLiteral("P"), QStringLiteral("JP"), 94, 11},
        {QStringLiteral("PCT."), QStringLiteral("Porc"), 105, 14},
        {QStringLiteral("DIF."), QStringLiteral("DIF"), 119, 13},
        {QStringLiteral("CA"), QStringLiteral("CA"), 132, 12},
        {QStringLiteral("CP"), QStringLiteral("CP"), 144, 12},
        {QStringLiteral("GRA"), QStringLiteral("GRA"), 156, 29},
    };
    // headings reads the rows of QryStandingPLUS, so the rival columns only get team names when
    // this definition is built while the standings are open.
    const QStringList rivales = headings();
    for (int n = 1; n <= Rivales; ++n) {
        // The rival columns follow GRA, which ends at 185. Each is 11.5 wide, so column 6 starts
        // at 242.5 and ends at 254.
        form.columns.push_back({rivales[n - 1], competition::celdaContra(n), 185 + 11.5 * (n - 1), 11.5});
        form.colors.insert(competition::celdaContra(n), Qt::red);
    }
    form.colors.insert(QStringLiteral("GRA"), Green);
    form.computed.insert(QStringLiteral("Equipo"), [](const report::Record& r) {
        return r.value(QStringLiteral("Equipo")).toString() + QStringLiteral(" ( ") +
               r.value(QStringLiteral("NombreCorto")).toString() + QStringLiteral(")");
    });
    // The caption runs above the six rival columns, from 185 across 11.5 × 6 = 69.
    form.caption = competition::StandingForm::Caption{QStringLiteral("Victorias Contra Equipos Rivales"), 185,
                                                      11.5 * Rivales};

    Band header = competition::standingHeader(frame, page, form);
    // The labels that standingHeader names QRLabelG_1RO and so on are renamed QR_EQ_1 to QR_EQ_6.
    // This rename relies on each of the six labels being present in the header.
    for (int n = 1; n <= Rivales; ++n)
        header.element(QStringLiteral("QRLabel") + competition::celdaContra(n))->name =
            QStringLiteral("QR_EQ_%1").arg(n);
    def.pageHeader = header;
    def.groups.push_back(competition::divisionGroup());
    def.detail = competition::standingDetail(frame, page, form);
    def.summary = legendBand();
    def.pageFooters.push_back(frame.pageFooter(page));
    return def;
}
