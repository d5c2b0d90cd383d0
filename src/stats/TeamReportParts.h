#pragma once

// What the team offensive and defensive report forms share.

#include "reports/ReportFrame.h"
#include "stats/TeamReports.h"

namespace stats {

inline const QColor Maroon(128, 0, 0);

// Numbers as the team reports print them: no trailing zeros, two decimals at most (innings are stored
// with six), empty for NULL.
QString cifra(const QVariant& v);

// The period and the range of teams of the report's query (:XcodigoTorneo, :Xcod_Equipo01, :Xcod_Equipo02).
void parametrosEquipos(db::Query& q, const TeamReportInput& input);

// The common header with the report's title (red) and the team's name of the record (maroon) under the
// league's name; options give the pictures and the room below.
report::Band cabeceraEquipos(const reports::ReportFrame& frame, const report::PageSetup& page,
                             const QString& titulo, reports::HeaderOptions options);

// One group per team, each from a new page, closed by "Total: " and the number of lines of the team.
report::Group grupoEquipo(report::Band header);

} // namespace stats
