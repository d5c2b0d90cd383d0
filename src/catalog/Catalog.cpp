#include "catalog/Catalog.h"

#include "competition/CompetitionReports.h"

namespace catalog {

void registerReports() {
    static bool done = false;
    if (done)
        return;
    done = true;
    competition::registerReports();
}

} // namespace catalog
