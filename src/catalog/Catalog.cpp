#include "catalog/Catalog.h"

#include "competition/CompetitionReports.h"
#include "stats/TeamReports.h"
#include "stats/StatsReports.h"
#include "reports/StructureReports.h"
#include "schedule/ScheduleReports.h"

namespace catalog {

void registerReports() {
    static bool done = false;
    if (done)
        return;
    done = true;
    competition::registerReports();
    stats::registerTeamReports();
    stats::registerReports();
    reports::registerStructureReports();
    schedule::registerReports();
}

} // namespace catalog
