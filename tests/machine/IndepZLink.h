#pragma once
#include "MachineLink.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/MachineFlags.h"
#include "unitsim/IndepZCommands.h"

namespace tolvex::test {

// The independent Z unit at '4' on the main link with the torch head's
// mechanics: 400 steps per mm, 100 mm of travel, the speeds and
// accelerations of a plasma head. Each test sets its regulation mode and
// inputs on top.
class IndepZLinkTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
        Glob.IndepZUse = 1;
        Glob.IndepZPosAdr = '4';
        Glob.IndepZKrNaMm = 400;
        Glob.IndepZVMax = 50;
        Glob.IndepZVCal = 15;
        Glob.IndepZAccTrans = 200;
        Glob.IndepZAccReg = 400;
        Glob.IndepZLimit = 100;
        Glob.IndepZInPeriod = 10;
    }
    void TearDown() override {
        ResetIndepZState();
        Halted = HaltRequest = false;
        MachineLinkTest::TearDown();
    }
};

}  // namespace tolvex::test
