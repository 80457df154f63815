#include "stats/StateTags.h"

#include <algorithm>

#include "app/Numbers.h"
#include "app/Operator.h"
#include "plc/PlcSeam.h"

namespace tolvex {

void SetStateDwell(long double seconds) { Op().Show("StateDwell", FormatFixed1(seconds)); }

void ClearStateDwell() { Op().Show("StateDwell", ""); }

void SetStateSpindleCW() { Op().Show("StateSpindleCW", "1"); }
void SetStateSpindleCCW() { Op().Show("StateSpindleCCW", "1"); }
void ClearStateSpindleCW() { Op().Show("StateSpindleCW", ""); }
void ClearStateSpindleCCW() { Op().Show("StateSpindleCCW", ""); }

void SetStateParking() {
    RunPlcEvent(100);
    Op().Show("StateParking", "1");
}

void ClearStateParking() {
    RunPlcEvent(101);
    Op().Show("StateParking", "");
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
