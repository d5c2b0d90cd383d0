/*
 * Calls each subsystem's report registration in a fixed order, once per process; the static flag
 * is set before the calls, so any later call returns at once.
 */
#include "catalog/Catalog.h"

#include "competition/CompetitionReports.h"
#include "league/StructureReports.h"
#include "schedule/ScheduleReports.h"
#include "stats/StatsReports.h"
#include "stats/TeamReports.h"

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
