#include "stats/StatsSeam.h"

#include "app/StandIn.h"

namespace tolvex {
namespace {

TStatsServices WithStandIns(TStatsServices s) {
    if (!s.InitStatistic) s.InitStatistic = [] { LogStandIn("InitStatistic"); };
    if (!s.ReadStatistic) s.ReadStatistic = [](const std::string& f) { LogStandIn("ReadStatistic " + f); };
    if (!s.SaveStatistic) s.SaveStatistic = [](const std::string& f) { LogStandIn("SaveStatistic " + f); };
    if (!s.SetStateStartupError) s.SetStateStartupError = [] { LogStandIn("SetStateStartupError"); };
    if (!s.SetStateReady) s.SetStateReady = [] { LogStandIn("SetStateReady"); };
    if (!s.UpdateToolInSpindleTag) s.UpdateToolInSpindleTag = [] { LogStandIn("UpdateToolInSpindleTag"); };
    return s;
}

TStatsServices services = WithStandIns({});

}  // namespace

TStatsServices& StatsServices() { return services; }

void InstallStatsServices(TStatsServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
