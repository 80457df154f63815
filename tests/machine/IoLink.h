#pragma once
#include <string>
#include <vector>

#include "MachineLink.h"
#include "config/records/DioUnits.h"
#include "machine/MachineFlags.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"

namespace tolvex::test {

// The machine link with the I/O units: the interpolator '0' (also the
// counter) and Ip2 at '1' with their inputs and registers, DIO units at '4'
// and '5', the AIO unit at '6'; the third DIO unit, the other AIO units and
// Ip3 are absent.
class IoLinkTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        savedDio_ = DioUnits;
        Glob.Ip3Adr = 'N';
        Glob.DIo1Adr = '4';
        Glob.DIo2Adr = '5';
        Glob.DIo3Adr = 'N';
        Glob.AIo1Adr = '6';
        Glob.AIo2Adr = 'N';
        Glob.AIo3Adr = 'N';
        sim::BuildMachine(link.sim, {"", "45", "6"});
        link.sim.ClearLog();
    }
    void TearDown() override {
        DioUnits = savedDio_;
        HaltRequest = false;
        MoveStopped = false;
        MachineLinkTest::TearDown();
    }

    // Commands the units ran since the set-up.
    std::vector<std::string> Ran() { return link.sim.Executed(); }

private:
    TDioUnits savedDio_;
};

}  // namespace tolvex::test
