#pragma once

// Pieces the players of the day and of the months print alike.

#include "platform/report/Definition.h"
#include "reports/WebImages.h"

namespace competition {

// A field in white bold on a coloured box, centred.
report::Element whiteField(const QString& name, QRectF box, const QString& field, double pointSize,
                           const QColor& background);
// The record's Total_Puntos followed by suffix.
report::Element puntos(const QString& name, QRectF box, const QString& suffix);
// The batter icon and the pitcher icon, one over the other; showPlayer shows the one of the kind.
void addKindIcons(report::Band& band, QRectF box);
// The kind's icon and the face photo (QRImage2) of the record's player (Codigo).
void showPlayer(const reports::WebImages& images, report::BandEvent& event, bool batter);

} // namespace competition
