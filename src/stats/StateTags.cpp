#include "stats/StateTags.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/Numbers.h"
#include "base/Operator.h"
#include "plc/PlcSeam.h"

namespace tolvex {

void SetStateDwell(long double seconds) { Op().Show("StateDwell", FormatFixed1(seconds)); }

void ClearStateDwell() { Op().Show("StateDwell", ""); }

void SetStateTag(const std::string& name) { Op().Show("State" + name, "1"); }
void ClearStateTag(const std::string& name) { Op().Show("State" + name, ""); }

void SetStateSpindleCW() { SetStateTag("SpindleCW"); }
void SetStateSpindleCCW() { SetStateTag("SpindleCCW"); }
void ClearStateSpindleCW() { ClearStateTag("SpindleCW"); }
void ClearStateSpindleCCW() { ClearStateTag("SpindleCCW"); }

void SetStateHeightControl() { SetStateTag("HeightControl"); }
void ClearStateHeightControl() { ClearStateTag("HeightControl"); }
namespace {
bool workFeedShown = false;
std::function<void()> workFeedEnd;
}  // namespace

void InstallWorkFeedEnd(std::function<void()> hook) { workFeedEnd = std::move(hook); }

void SetStateRapid() {
    ClearStateWorkFeed();
    SetStateTag("Rapid");
}
void ClearStateRapid() { ClearStateTag("Rapid"); }
void SetStateWorkFeed() {
    ClearStateTag("Rapid");
    SetStateTag("WorkFeed");
    workFeedShown = true;
}

void ClearStateWorkFeed() {
    if (!workFeedShown) return;
    workFeedShown = false;
    ClearStateTag("WorkFeed");
    if (workFeedEnd) workFeedEnd();
}

void ResetStateTags() { workFeedShown = false; }

void SetStateParking() {
    RunPlcEvent(100);
    SetStateTag("Parking");
}

void ClearStateParking() {
    RunPlcEvent(101);
    ClearStateTag("Parking");
}

namespace {

std::vector<std::string> plcTags;

void ShowPlcTags() {
    std::string text;
    for (const std::string& t : plcTags) text += (text.empty() ? "" : ", ") + t;
    Op().Show("StatePlc", text);
}

}  // namespace

void SetStatePlc(const std::string& eventName) {
    if (std::find(plcTags.begin(), plcTags.end(), eventName) != plcTags.end()) return;
    plcTags.push_back(eventName);
    ShowPlcTags();
}

void ClearStatePlc(const std::string& eventName) {
    auto it = std::find(plcTags.begin(), plcTags.end(), eventName);
    if (it == plcTags.end()) return;
    plcTags.erase(it);
    ShowPlcTags();
}

const std::vector<std::string>& PlcStateTags() { return plcTags; }

}  // namespace tolvex
