#pragma once

#include <QImage>

// The fixed pictures supplied with the program (assets/), embedded in the reports library.
namespace reports::artwork {

QImage mark();    // the product mark
QImage trophy();  // awards
QImage batter();  // batter icon
QImage pitcher(); // pitcher icon
QImage dedo();    // a hand pointing right: the backup is done

} // namespace reports::artwork
