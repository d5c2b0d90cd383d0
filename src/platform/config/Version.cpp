/*
 * Returns the version string given by the KELMARO_VERSION macro.
 */
#include "platform/config/Version.h"

namespace config {

QString programVersion() {
    return QStringLiteral(KELMARO_VERSION);
}

} // namespace config
