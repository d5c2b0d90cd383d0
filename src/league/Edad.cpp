/*
 * Computes completed years between two dates by subtracting the years and comparing (month, day)
 * pairs, and formats an age as text for the grid.
 */
#include "league/Edad.h"

namespace league {

std::optional<int> edad(const QDate& nacimiento, const QDate& hoy) {
    if (!nacimiento.isValid() || !hoy.isValid() || nacimiento > hoy)
        return std::nullopt;
    int anos = hoy.year() - nacimiento.year();
    if (std::pair(hoy.month(), hoy.day()) < std::pair(nacimiento.month(), nacimiento.day()))
        --anos;
    return anos;
}

QString textoEdad(std::optional<int> anos) {
    return anos ? QString::number(*anos) + QStringLiteral(" Años") : QString();
}

} // namespace league
