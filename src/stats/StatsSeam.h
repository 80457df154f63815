#pragma once
#include <functional>
#include <string>

namespace tolvex {

// What the start-up and the shut-down need of the statistics file and the
// state line. Until the statistics area installs its own, each member is a
// stand-in that logs the call; the record keeps its values in memory only.
struct TStatsServices {
    std::function<void()> InitStatistic;
    std::function<void(const std::string& fileName)> ReadStatistic;
    std::function<void(const std::string& fileName)> SaveStatistic;
    std::function<void()> SetStateStartupError;
    std::function<void()> SetStateReady;
    std::function<void()> UpdateToolInSpindleTag;
};
TStatsServices& StatsServices();
// Members left empty get their stand-ins; an empty record puts all back.
void InstallStatsServices(TStatsServices services);

}  // namespace tolvex
