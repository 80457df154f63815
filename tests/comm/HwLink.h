#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AnsweredLinesClock.h"
#include "base/Log.h"
#include "comm/link/LanLink.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "platform/Clock.h"
#include "SimLink.h"
#include "support/LogLines.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/HwCommands.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {

// The main unit '0' open over TCP with its registers, EEPROM and inputs, the
// units of the configuration fitted where the test plugs them, and an empty
// system log. Every address but Ip1's starts as not fitted. The program's
// clock runs at a tenth of real time while the units have nothing in hand,
// so that a loaded machine does not stretch the times a test measures, and
// an absent unit is still found absent at once.
class HwLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(link.OpenOver("tcp"));
        LinkOpen = true;
        Glob.TimeoutCmd = Glob.TimeoutPosition = Glob.TimeoutExchange = Glob.TimeoutHalt = 200;
        Glob.TimeoutDetect = 10;
        Glob.ControllerId = "10000001";
        const char n = NotUsedMarker();
        Glob.IpAdr = Glob.CntAdr = '0';
        for (char* a : {&Glob.Ip2Adr, &Glob.Ip3Adr, &Glob.FrekvAdr, &Glob.Frekv2Adr, &Glob.Frekv3Adr, &Glob.DIo1Adr,
                        &Glob.DIo2Adr, &Glob.DIo3Adr, &Glob.AIo1Adr, &Glob.AIo2Adr, &Glob.AIo3Adr,
                        &Glob.IndepZPosAdr, &Glob.IndepZHgtAdr})
            *a = n;
        link.sim.Edit([this](sim::UnitSim& s) {
            memory = sim::AddMemoryCommands(s.Main());
            sim::AddInterpolatorIoCommands(s.Main());
            s.Main().version = "YKC Ip171 x19 v2.1";
        });
        Log.SetSysLogSize(500);
        Log.SysRing().Clear();
    }

    static std::vector<std::string> SysLines() { return test::SysLines(); }
    static bool Logged(const std::string& text) { return test::Logged(text); }

    // Changes the main unit's registers while the simulator serves.
    template <class F>
    void EditMemory(F f) {
        link.sim.Edit([&](sim::UnitSim&) { f(*memory); });
    }
    // The main unit takes its wider EEPROM values ("EFR", "EFW", "EUR",
    // "EUW") and restarts on "J".
    void AddEepromValues() {
        link.sim.Edit([this](sim::UnitSim& s) { sim::AddEepromValueCommands(s.Main(), memory); });
    }
    // A byte of the main unit's EEPROM as it holds it now.
    uint8_t Eeprom(unsigned address) {
        uint8_t v = 0;
        EditMemory([&](sim::HwMemory& m) { v = m.eeprom[address]; });
        return v;
    }

    SimLink link;
    AnsweredLinesClock clock{link.server, 10};
    std::shared_ptr<sim::HwMemory> memory;
};

}  // namespace tolvex::test
