/*
 * Converts stored decimal innings into whole innings, a point and the outs of the inning begun:
 * each figure becomes a count of outs, which tercios splits by three.
 */
#include "league/Innings.h"

#include <cmath>

namespace league {

namespace {
// Works on the absolute value and puts the sign in front, so -4 outs gives "-1.1" instead of
// mixing C++'s negative quotient and remainder.
QString tercios(qint64 outs) {
    const qint64 whole = std::llabs(outs) / 3;
    const qint64 rest = std::llabs(outs) % 3;
    return (outs < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('.') +
           QString::number(rest);
}
} // namespace

// Rounds to the nearest out: 15.333333 * 3 = 45.999999 becomes 46.
qint64 outsDe(double innings) {
    return std::llround(innings * 3);
}

QString inningsEnTercios(const QVariant& stored) {
    if (stored.isNull())
        return {};
    bool ok = false;
    const double innings = stored.toDouble(&ok);
    if (!ok || !std::isfinite(innings))
        return {};
    return tercios(outsDe(innings));
}

QString minimoEnTercios(double innings) {
    // Six-decimal thirds put a whole number of outs a few millionths off: those still count as reached.
    return tercios(qint64(std::ceil(innings * 3 - 1e-3)));
}

TextoNumero textoInnings(config::InningsDisplay display, TextoNumero decimal) {
    if (display == config::InningsDisplay::Decimal)
        return decimal;
    return [](const QVariant& v) { return inningsEnTercios(v); };
}

} // namespace league
