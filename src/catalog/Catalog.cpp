#include "catalog/Catalog.h"

#include "competition/CompetitionReports.h"
#include "schedule/ScheduleReports.h"

namespace catalog {

void registerReports() {
    static bool done = false;
    if (done)
        return;
    done = true;
    competition::registerReports();
    schedule::registerReports();
}

} // namespace catalog
