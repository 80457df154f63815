#include "stats/StatsSeam.h"

#include "base/StandIn.h"

namespace tolvex {
namespace {

TStatsServices WithStandIns(TStatsServices s) {
    FillStandIn(s.InitStatistic, "InitStatistic");
    FillStandIn(s.ReadStatistic, "ReadStatistic");
    FillStandIn(s.SaveStatistic, "SaveStatistic");
    FillStandIn(s.SetStateStartupError, "SetStateStartupError");
    FillStandIn(s.SetStateReady, "SetStateReady");
    FillStandIn(s.UpdateToolInSpindleTag, "UpdateToolInSpindleTag");
    return s;
}

TStatsServices services = WithStandIns({});

}  // namespace

TStatsServices& StatsServices() { return services; }

void InstallStatsServices(TStatsServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
