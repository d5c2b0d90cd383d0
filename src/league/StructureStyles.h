#pragma once

// Pieces the rosters and the league structure report share.

#include "platform/report/Definition.h"

namespace reports {

// Arial Narrow, bold.
report::FontSpec narrowBold(double pointSize);

// A field of the record, white bold on navy, centred.
report::Element whiteOnNavyField(const QString& name, QRectF box, const QString& field, double pointSize);

// The group "QRGroup1" on a field: each group starts a page and its header, kept with what follows it, is
// repeated at the top of a page where the group goes on.
report::Group pageGroup(const QString& field, report::Length headerHeight);

// The group footer "QRBand1": "Total Equipos: " and the number of detail lines its group printed, bold navy.
report::Band totalEquipos(QRectF box, report::Length height, double pointSize);

} // namespace reports
