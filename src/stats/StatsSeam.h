#pragma once
#include <functional>
#include <string>

namespace tolvex {

// What the start-up and the shut-down need of the statistics file and the
// state line. The program's wiring fills the file's members; a member left
// empty is a stand-in that logs the call.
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
