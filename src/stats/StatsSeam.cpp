/*
 * Binds the statistics callbacks to the shared seam templates, with WithStandIns as the step that
 * hands each member and its name to FillStandIn.
 */
#include "stats/StatsSeam.h"

#include "base/ServiceSeam.h"
#include "base/StandIn.h"

namespace tolvex {
namespace {

// Takes the record by value, so the filling works on a copy that is then returned.
TStatsServices WithStandIns(TStatsServices s) {
    FillStandIn(s.InitStatistic, "InitStatistic");
    FillStandIn(s.ReadStatistic, "ReadStatistic");
    FillStandIn(s.SaveStatistic, "SaveStatistic");
    FillStandIn(s.SetStateStartupError, "SetStateStartupError");
    FillStandIn(s.SetStateReady, "SetStateReady");
    FillStandIn(s.UpdateToolInSpindleTag, "UpdateToolInSpindleTag");
    return s;
}

}  // namespace

TStatsServices& StatsServices() { return SeamServices<TStatsServices, WithStandIns>(); }

void InstallStatsServices(TStatsServices s) { InstallSeam<TStatsServices, WithStandIns>(std::move(s)); }

}  // namespace tolvex
