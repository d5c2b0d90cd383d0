#pragma once

// Innings as people read them. The per-game lines store innings as outs / 3 to six decimals (15 1/3 is
// 15.333333, 223 may add up to 222.999999); scorers write whole innings, a point and the outs of the
// inning begun (15.1, 223.0). Programs (CSV, spreadsheets, backups) keep the stored decimal, and rates
// are always computed from it.

#include "platform/config/Settings.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace league {

// Whole outs of a stored innings figure, rounded.
qint64 outsDe(double innings);

// "15.1" for 15.333333, "223.0" for 222.999999, "-" before a negative figure; empty for NULL or a
// value that is not a number.
QString inningsEnTercios(const QVariant& stored);

// The fewest whole outs that reach a minimum of innings, written as inningsEnTercios writes them: a
// minimum of 112.4999995 innings is reached at 112 2/3, "112.2".
QString minimoEnTercios(double innings);

// How a person reads innings under the installation's setting: in thirds, or as `decimal` writes the
// stored value (each grid or report keeps its own number form there).
using TextoNumero = std::function<QString(const QVariant&)>;
TextoNumero textoInnings(config::InningsDisplay display, TextoNumero decimal);

} // namespace league
