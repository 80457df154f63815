/*
 * Checks that the hand wheel settings in Glob are compared with the EEPROM of the simulated
 * interpolator and that differences are written there. A write is followed by a unit restart, so
 * the tests count both write and restart commands, and a second check must find nothing left to
 * do. The fixture adds EEPROM memory to the simulator and keeps a pointer to it, through which
 * tests plant values directly.
 */
#include "machine/checks/MpgConfigCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "machine/IoLink.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/HwCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "support/LogLines.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

class MpgConfigCheckTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = Glob;
        link.sim.Edit([this](sim::UnitSim& s) {
            memory_ = sim::AddMemoryCommands(s.Main());
            sim::AddEepromValueCommands(s.Main(), memory_);
        });
        Glob.UseMpg = 1;
        Glob.MpgCtrlType = 1;
        Glob.IntrEnableMaskIp1 = 0x1234;
        Glob.InputLevelMaskIp1 = 0xA5C3;
        // The Z limit is negative on purpose, since the unit is expected to hold the travel as a
        // positive number.
        Glob.Limit[0] = {300, 200, -50, 360};
        Glob.StepsPerMmIp1 = {100, 100, 200, 10};
        Glob.Vref[0] = {5, 5, 2.5L, 10};
        Glob.MpgAcc = 50;
        Glob.MpgVMax = 20;
        Glob.MpgTimeout = 5;
        Glob.MpgDefSpin = 12000 / 100;
        Glob.ControllerVer = "IP171 v3";
        Glob.MpgStepMul = 1;
        AxisARun.Slaved = 0;
    }
    void TearDown() override {
        Glob = saved_;
        IoLinkTest::TearDown();
    }

    // Stores the float's raw bits with the lowest byte first: -50 is 0xC2480000, so addresses 0x28
    // to 0x2B receive 00, 00, 48, C2.
    void SetEepromFloat(unsigned address, float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        link.sim.Edit([&](sim::UnitSim&) {
            for (unsigned i = 0; i < 4; ++i) memory_->eeprom[address + i] = static_cast<uint8_t>(bits >> (8 * i));
        });
    }
    // Counts by prefix, so the address and value after a write command do not matter.
    int Ran(const std::string& prefix) {
        const auto e = Executed();
        return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    TGlob saved_;
    std::shared_ptr<sim::HwMemory> memory_;
};

// An erased EEPROM is written whole and the unit restarted with its
// position given back; the next check finds everything equal.
TEST_F(MpgConfigCheckTest, RewritesRestartsAndThenPasses) {
    // Nonzero counters make a restart visible: they match afterwards only if the position was
    // given back.
    const sim::InterpolatorState::Counts counts{1500, -2500, 300, 0};
    sim::SetCounts(link.sim, '0', counts);
    CheckMpgConfig();
    EXPECT_TRUE(test::LoggedWith("Sys:Check Mpg cfg MpgUse changed (on)"));
    EXPECT_TRUE(test::LoggedWith("Sys:Check Mpg cfg HiLim-Z changed"));
    EXPECT_EQ(Ran("0J"), 1);
    EXPECT_EQ(Ran("0EFW60,"), 1);  // the step multiplier of an IP171
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts, counts);
    EXPECT_FALSE(test::LoggedWith("Err:Check Mpg cfg FAILED"));
    link.sim.ClearLog();
    // The second check must be judged by its own lines, not by those of the first run.
    Log.SysRing().Clear();
    CheckMpgConfig();
    EXPECT_TRUE(test::LoggedWith("Sys:Check Mpg cfg OK"));
    // No prefix here begins another, so each command is counted at most once in the sum.
    EXPECT_EQ(Ran("0EW") + Ran("0EFW") + Ran("0EUW") + Ran("0J"), 0);
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(MpgConfigCheckTest, NegativeZTravelIsKeptPositive) {
    CheckMpgConfig();
    // The planted -50 equals the configured Z limit as it stands, so a comparison without the sign
    // change would see no difference and write nothing.
    SetEepromFloat(0x28, -50);
    link.sim.ClearLog();
    CheckMpgConfig();
    const auto e = Executed();
    EXPECT_NE(std::find(e.begin(), e.end(), "0EFW28,50.000000"), e.end());
    // The first check has already brought the other values into line, so one float write and one
    // restart are all that remain.
    EXPECT_EQ(Ran("0EFW"), 1);
    EXPECT_EQ(Ran("0J"), 1);
}

// The unit reads its time-out and default speed within 1..1000: a
// configured value beyond that range is written once, and the next check
// finds it in place, as with any other value, instead of writing it again
// and restarting the unit at every check.
TEST_F(MpgConfigCheckTest, AValueBeyondTheUnitsRangeIsWrittenOnceNotAtEveryCheck) {
    struct Case {
        int32_t timeout, speed;
    };
    // Each pair has one value out of range: a time-out of 0, a speed of 0, a speed of 1001 just
    // past the limit beside a time-out exactly on it, and a time-out of 5000. The EEPROM carries
    // over from one pair to the next.
    for (const Case c : {Case{0, 100}, Case{150, 0}, Case{1000, 1001}, Case{5000, 100}}) {
        SCOPED_TRACE("MpgTimeout " + std::to_string(c.timeout) + ", MpgDefSpin " + std::to_string(c.speed));
        Glob.MpgTimeout = c.timeout;
        Glob.MpgDefSpin = c.speed;
        CheckMpgConfig();
        EXPECT_FALSE(test::LoggedWith("Err:Check Mpg cfg FAILED"));
        link.sim.ClearLog();
        Log.SysRing().Clear();
        CheckMpgConfig();
        EXPECT_TRUE(test::LoggedWith("Sys:Check Mpg cfg OK"));
        EXPECT_EQ(Ran("0EUW") + Ran("0J"), 0) << "the unit's EEPROM written and the unit restarted again";
        link.sim.ClearLog();
        Log.SysRing().Clear();
    }
}

TEST_F(MpgConfigCheckTest, HandWheelOffAndAlreadyOffReadsOneByte) {
    Glob.UseMpg = 0;
    // 0xFF is the erased state of the byte, and it must count as switched off.
    link.sim.Edit([&](sim::UnitSim&) { memory_->eeprom[0x06] = 0xFF; });
    CheckMpgConfig();
    // Comparing the whole command list also rules out any write or restart after the single read.
    EXPECT_EQ(Executed(), std::vector<std::string>{"0ER06"});
}

}  // namespace
}  // namespace tolvex
