/*
 * Turns what the pendant does into text lines that wait in a queue and leave one per report
 * period. The test calls change the wheel state inside the simulator's Edit, and Report, chained
 * onto the unit's tick, moves due lines to the unit's outgoing reports. "Y+" has to come first, as
 * nothing is queued or sent outside the mode.
 */
#include "unitsim/HandWheel.h"

#include <string>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// One report per period while the unit is in the mode; a long gap in the
// clock sends what waited, not a burst of stale "OFF" lines.
void Report(Unit& u, long double nowMs) {
    HandWheelState& w = u.ip.wheel;
    w.nowMs = nowMs;
    u.reporting = w.mode;
    if (!w.mode) return;
    // At 50 ms per report, a clock 600 ms past the due time sends one line now instead of catching
    // up on 13 periods.
    if (nowMs - w.nextReportMs > 10 * w.reportMs) w.nextReportMs = nowMs;
    while (w.nextReportMs <= nowMs) {
        std::string line;
        if (!w.waiting.empty()) {
            line = w.waiting.front();
            w.waiting.pop_front();
        } else if (!w.on) {
            line = "OFF";
        }
        if (!line.empty()) {
            u.reports.push_back(line);
            w.sent.emplace_back(w.nextReportMs, line);
        }
        // Counting from the due time, not from now, keeps the period even when ticks come late.
        w.nextReportMs += w.reportMs;
    }
}

void Queue(UnitSim& sim, char address, const std::string& line) {
    sim.Edit([&](UnitSim& s) {
        HandWheelState& w = s.AddUnit(address).ip.wheel;
        if (w.mode && w.on) w.waiting.push_back(line);
    });
}

}  // namespace

void AddHandWheel(Unit& unit) {
    unit.On("Y+", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(4);
        HandWheelState& w = u.ip.wheel;
        // A repeated "Y+" keeps the running schedule.
        if (!w.mode) w.nextReportMs = w.nowMs + w.reportMs;
        w.mode = true;
        u.reporting = true;
        w.modeOnMs.push_back(w.nowMs);
        return Reply::Ok();
    });
    unit.On("Y-", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(4);
        HandWheelState& w = u.ip.wheel;
        w.mode = false;
        // Unsent lines are dropped so they cannot turn up after the next "Y+".
        w.waiting.clear();
        u.reporting = false;
        w.modeOffMs.push_back(w.nowMs);
        return Reply::Ok();
    });
    // The earlier tick is kept and run first; replacing it would stop whatever it drives.
    auto previous = unit.tick;
    unit.tick = [previous](Unit& u, long double nowMs) {
        if (previous) previous(u, nowMs);
        Report(u, nowMs);
    };
}

bool TurnWheel(UnitSim& sim, char address, char axis, int64_t steps) {
    static const std::string kAxes = "XYZA";
    const size_t i = kAxes.find(axis);
    bool turned = false;
    sim.Edit([&](UnitSim& s) {
        Unit& u = s.AddUnit(address);
        HandWheelState& w = u.ip.wheel;
        if (!w.mode || !w.on || i == std::string::npos) return;
        u.ip.counts[i] += steps;
        // The text is fixed now: two turns of 5 from 100 report 105, then 110.
        w.waiting.push_back(std::string("P") + axis + "=" + std::to_string(u.ip.counts[i]));
        turned = true;
    });
    return turned;
}

void TurnSpindleDial(UnitSim& sim, char address, int value) { Queue(sim, address, "PWM=" + std::to_string(value)); }

void SelectWheelStep(UnitSim& sim, char address, int digit) { Queue(sim, address, "!0&" + std::to_string(digit)); }

void PressWheelStop(UnitSim& sim, char address) { Queue(sim, address, "STOP"); }

void SwitchWheel(UnitSim& sim, char address, bool on) {
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).ip.wheel.on = on; });
}

}  // namespace tolvex::sim
