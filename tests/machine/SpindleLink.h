#pragma once
#include <deque>
#include <string>
#include <vector>

#include "MoveLink.h"
#include "machine/SpindleControl.h"
#include "machine/SpindleOutputs.h"
#include "machine/SpindleSeam.h"
#include "plc/PlcRecord.h"
#include "plc/PlcSeam.h"
#include "unitsim/Machine.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex::test {

// The move link with the spindle: Ip1's outputs, a per-mille speed unit
// ("IP21") at '3', the direction output (system output 7) on slot 1 of the
// DIO unit at '4' with counter-clockwise the high level; the spindle
// control installed, 100..24000 rpm, 12000 programmed; PLC events recorded,
// each failing once when listed in `failures`.
class SpindleLinkTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedPlc_ = RPlc;
        sim::MachineSpec spindle;
        spindle.interpolators.clear();
        spindle.spindle = "3";
        sim::BuildMachine(link.sim, spindle);
        Glob.FrekvAdr = '3';
        SpindleDriveType = "IP21 1.0";
        DioUnits[1].Outputs[1] = 7;
        OutputSettings.SpindleCCWOnIdleOpen = 1;
        TRVreteno& v = Glob.RVreteno[0];
        v = TRVreteno{};
        v.MinOtacky = 100;
        v.MaxOtacky = 24000;
        ProgSpindleSpeed = 12000;
        Glob.ZmenaOtacek = 10;
        RPlc.EventProps.assign(130, TPlcEventProps{});
        RPlc.EventNames.assign(130, std::string());
        InstallSpindleControl();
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
