#include "catalog/Catalog.h"

#include "competition/CompetitionReports.h"
#include "reports/StructureReports.h"

namespace catalog {

void registerReports() {
    static bool done = false;
    if (done)
        return;
    done = true;
    competition::registerReports();
    reports::registerStructureReports();
}

} // namespace catalog
