#pragma once
#include <chrono>
#include <cstdint>
#include <thread>

#include "MachineLink.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {

// The independent Z unit at `address` in use, with the torch head's
// mechanics: 400 steps per mm, 100 mm of travel, the speeds and
// accelerations of a plasma head.
inline void UsePlasmaHead(char address) {
    Glob.IndepZUse = 1;
    Glob.IndepZPosAdr = address;
    Glob.IndepZKrNaMm = 400;
    Glob.IndepZVMax = 50;
    Glob.IndepZVCal = 15;
    Glob.IndepZAccTrans = 200;
    Glob.IndepZAccReg = 400;
    Glob.IndepZLimit = 100;
    Glob.IndepZInPeriod = 10;
}

// Height control without the unit (mode 0): Ip1's Z (200 steps per mm)
// carries the head over 50 mm, the CAL input is input `calBit` of Ip1,
// active high; pierce height 5 mm, cut height 2 mm below it.
inline void UseHeadOnIp1Z(int calBit) {
    Glob.IndepZUse = 1;
    Glob.IndepZControl = 0;
    Glob.IndepZPosAdr = 'N';
    Glob.IndepZKrNaMm = 200;
    Glob.IndepZLimit = 50;
    Glob.IndepZVCal = 10;
    Glob.IndepZVMax = 40;
    Glob.IndepZCalRetract = 5;
    Glob.IndepZCutHeightEmul = 2;
    Glob.IndepZInCalNum = static_cast<uint8_t>(calBit);
    Glob.IndepZInCalPol = 1;
    Glob.IndepZInPeriod = 10;
}

// Whether the head on the unit at `address` stands: its counter the same a
// tenth of a second later (a head running at 2 mm/s moves 80 steps
// meanwhile) and no block held. `steps` is where it was seen last.
inline bool HeadStands(sim::UnitSim& sim, char address, int64_t& steps) {
    const int64_t before = sim::StateOf(sim, address).counts[2];
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    steps = sim::StateOf(sim, address).counts[2];
    return steps == before && sim::MovesOf(sim, address).buffer.empty();
}

// The independent Z unit at '4' on the main link with the plasma head's
// mechanics. Each test sets its regulation mode and inputs on top.
class IndepZLinkTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
        UsePlasmaHead('4');
    }
    void TearDown() override {
        ResetIndepZState();
        Halted = HaltRequest = false;
        MachineLinkTest::TearDown();
    }
};

// The plasma head on '4' in emulation mode 1 over material 20 mm below the
// top: the CAL input is input 3 of unit 6, active high; pierce height
// 15 mm, cut height 5 mm.
class IndepZModeOneTest : public IndepZLinkTest {
protected:
    void SetUp() override {
        IndepZLinkTest::SetUp();
        sim::PlaceIndepZSurface(link.sim, '4', -8000, 3, true);
        Glob.IndepZControl = 1;
        Glob.IndepZCalType = 1;
        Glob.IndepZInCalAdr = 6;
        Glob.IndepZInCalNum = 3;
        Glob.IndepZInCalPol = 1;
        Glob.IndepZCalRetract = 15;
        Glob.IndepZCutHeightEmul = 5;
        Glob.MaxSpeedValue = 100000;
        ResetIndepZState();
    }
    int64_t HeadSteps() { return sim::StateOf(link.sim, '4').counts[2]; }
};

}  // namespace tolvex::test
