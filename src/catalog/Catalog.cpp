#include "catalog/Catalog.h"

#include "competition/CompetitionReports.h"
#include "stats/StatsReports.h"

namespace catalog {

void registerReports() {
    static bool done = false;
    if (done)
        return;
    done = true;
    competition::registerReports();
    stats::registerReports();
}

} // namespace catalog
