#pragma once

#include <QString>

namespace config {

// The program's version, as the package and --version show it ("0.1.0").
QString programVersion();

} // namespace config
