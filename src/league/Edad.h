#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace league {

// A player's age in completed years on `hoy`: the difference of the years, less one while the birthday
// of that year is still to come. Born on 29 February, a player is a year older on 1 March of a common
// year. None without a date of birth, or with one after `hoy`.
std::optional<int> edad(const QDate& nacimiento, const QDate& hoy);

// "Edad" of the player's record: the number and " Años"; empty without an age.
QString textoEdad(std::optional<int> anos);

} // namespace league
