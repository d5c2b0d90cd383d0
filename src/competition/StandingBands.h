#pragma once

// What the three standings reports share: the page header with the division and a framed row of
// headings, the gap before each division, a detail row of columns, and the games behind the first team.

#include "platform/report/Definition.h"
#include "reports/ReportFrame.h"
#include "reports/Styles.h"

#include <QHash>
#include <optional>

// What the standings reports print: one division of a category in a series.
struct StandingInput {
    QString serie;
    int categoria = 0;
    int division = 0;
    QString QR_SERIE; // caption under the title, see tituloSerieCategoria
};

namespace competition {

// Opens a standings query (sqlStanding) on the input's series, category and division, lays out the
// definition over its rows and closes it.
report::Document runStanding(const reports::ReportFrame& frame, db::Query& standing,
                             const StandingInput& input,
                             const std::function<report::ReportDefinition()>& definition);

// How one standings report lays out its header and rows. Columns are in millimetres; "Nombre" and
// "Equipo" print left-aligned and bold, the others centred.
struct StandingForm {
    QString title;    // "S T A N D I N G"
    QString QR_SERIE; // series and category, under the title or beside it
    bool serieBesideTitle = false;
    std::optional<reports::HeaderImage> right; // the picture at the right of the header, if any
    std::vector<reports::Column> columns;
    // Columns whose text is computed from the record instead of read from a field.
    QHash<QString, std::function<QString(const report::Record&)>> computed;
    QHash<QString, QColor> colors; // columns not printed in black
    bool teamLogo = true;          // the team's logo at the start of each row
    // A caption over some of the headings (x and width in millimetres), in its own row above them.
    struct Caption {
        QString text;
        double x = 0;
        double width = 0;
    };
    std::optional<Caption> caption;
};

// The common header with the title and QR_SERIE, the team's division and the framed heading row.
report::Band standingHeader(const reports::ReportFrame& frame, const report::PageSetup& page,
                            const StandingForm& form);
// A small gap before each division.
report::Group divisionGroup(const QString& field = QStringLiteral("Division"));
// One row per team: its logo (fetched for every row) and the columns, with a line under it.
report::Band standingDetail(const reports::ReportFrame& frame, const report::PageSetup& page,
                            const StandingForm& form);

// Games behind the first team (wins w1, losses l1) of a team with w wins and l losses: half the
// difference in wins plus half the difference in losses, kept to four decimals. Negative for a team
// whose wins minus losses exceed the first team's.
double gamesBehind(int w1, int l1, int w, int l);

} // namespace competition
