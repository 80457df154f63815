#pragma once
#include <deque>
#include <string>
#include <vector>

#include "MoveLink.h"
#include "machine/io/SpindleControl.h"
#include "machine/io/SpindleOutputs.h"
#include "machine/SpindleSeam.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "unitsim/Machine.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex::test {

// The spindle of the move link's machine: its run output on Ip1, a
// per-mille speed unit ("IP21") at '3', the direction output (system output
// 7) on slot 1 of the DIO unit at '4' with counter-clockwise the high level,
// 100..24000 rpm, and the spindle control installed (InstallSpindleService({})
// takes it away again).
inline void WireSpindle(sim::UnitSim& sim) {
    sim::MachineSpec spindle;
    spindle.interpolators.clear();
    spindle.spindle = "3";
    sim::BuildMachine(sim, spindle);
    Glob.FrekvAdr = '3';
    SpindleDriveType = "IP21 1.0";
    DioUnits[1].Outputs[1] = 7;
    OutputSettings.SpindleCCWOnIdleOpen = 1;
    TRVreteno& v = Glob.RVreteno[0];
    v = TRVreteno{};
    v.MinOtacky = 100;
    v.MaxOtacky = 24000;
    InstallSpindleControl();
}

// The move link with the wired spindle, 12000 rpm programmed; PLC events
// recorded, each failing once when listed in `failures`.
class SpindleLinkTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedPlc_ = RPlc;
        WireSpindle(link.sim);
        ProgSpindleSpeed = 12000;
        Glob.ZmenaOtacek = 10;
        RPlc.EventProps.assign(130, TPlcEventProps{});
        RPlc.EventNames.assign(130, std::string());
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            for (auto it = failures.begin(); it != failures.end(); ++it)
                if (*it == event) {
                    failures.erase(it);
                    return false;
                }
            return true;
        });
        link.sim.ClearLog();
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        InstallSpindleService({});
        RPlc = savedPlc_;
        MoveLinkTest::TearDown();
    }

    std::vector<int> events;
    std::deque<int> failures;

private:
    TRPlc savedPlc_;
};

}  // namespace tolvex::test
