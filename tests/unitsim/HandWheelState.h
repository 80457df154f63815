#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace tolvex::sim {

// The hand-wheel pendant wired to an interpolator (see HandWheel.h).
struct HandWheelState {
    bool mode = false;          // "Y+" put the unit into hand-wheel mode, "Y-" took it out
    bool on = true;             // the pendant's own switch
    long double reportMs = 50;  // one report line per this much of the unit's clock
    long double nowMs = 0;      // the unit's clock at its last tick
    long double nextReportMs = 0;
    std::deque<std::string> waiting;  // reports not yet sent, oldest first
    // Every report sent, with the clock reading it left at.
    std::vector<std::pair<long double, std::string>> sent;
    std::vector<long double> modeOnMs;   // clock readings of each accepted "Y+"
    std::vector<long double> modeOffMs;  // and of each "Y-"
};

}  // namespace tolvex::sim
