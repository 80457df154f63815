#include "machine/io/DioOutputOps.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "machine/io/DioSetup.h"
#include "machine/OutputLink.h"
#include "stats/StatsRecord.h"

namespace tolvex::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

// The digital units at '4' and '5'; their bytes already sent once, so that
// only a change goes out.
class DioOutputOpsTest : public OutputLinkTest {
protected:
    void SetUp() override {
        OutputLinkTest::SetUp();
        DioOutputs.LastDioOutput[1] = DioOutputs.LastDioOutput[2] = "FF";
    }
};

// M90 on slot 0 of the first unit; the second call in a row is refused.
TEST_F(DioOutputOpsTest, UserOutputs) {
    DioUnits[1].Outputs[0] = 11;
    EXPECT_TRUE(CodeM90());
    EXPECT_EQ(Took(), Strings{"4O0,FE"});
    EXPECT_EQ(events, (Ints{50, 51}));
    EXPECT_EQ(LastOutputCode, 16);
    EXPECT_TRUE(Logged("Sys:CodeM90 End"));
    events.clear();
    EXPECT_FALSE(CodeM90());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Took().empty());
    EXPECT_TRUE(CodeM91());
    EXPECT_EQ(Took(), Strings{"4O0,FF"});
    EXPECT_EQ(events, (Ints{52, 53}));
    EXPECT_EQ(Rstatistic.Outputs["M90"].Start, 1);
    // Not wired: the events and the flag all the same.
    events.clear();
    EXPECT_TRUE(CodeM98());
    EXPECT_TRUE(Took().empty());
    EXPECT_EQ(events, (Ints{66, 67}));
    EXPECT_EQ(OutputStates.UserOutputOn[4], 1);
    EXPECT_FALSE(CodeUserM(89));
}

// A byte the unit refuses fails the code and is sent again on the retry.
TEST_F(DioOutputOpsTest, RefusedByteIsSentAgain) {
    DioUnits[1].Outputs[0] = 11;
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("O0,", [](sim::Unit&, const std::string&) { return sim::Reply::Error(6); });
    });
    EXPECT_FALSE(CodeM90());
    EXPECT_EQ(OutputStates.UserOutputOn[0], 0);
    EXPECT_EQ(events, (Ints{50}));
    Halted = false;
    link.sim.Edit([](sim::UnitSim& s) { sim::AddDioCommands(*s.FindUnit('4')); });
    link.sim.ClearLog();
    EXPECT_TRUE(CodeM90());
    EXPECT_EQ(Took(), Strings{"4O0,FE"});
}

// A change the unit refused stays no change: the next output switched on the
// same byte (the spindle direction, system output 7) does not send the
// refused bit, and the refused code still acts afterwards. The same for an
// automatic clamp refused off and a drive's disable output.
TEST_F(DioOutputOpsTest, RefusedChangeIsNotSentByTheNextOutput) {
    struct Case {
        const char* name;
        int32_t function;
        bool (*refused)();
        bool (*again)();
        uint8_t* flag;
        uint8_t flagAfter;
    };
    const auto m90 = [] { return CodeM90(); };
    const auto clampOff = [] { return SetClampAutoOff(); };
    const auto disable = [] {
        SetAxisDisable(1, true);
        return OutputStates.AxisDisableLevel[1] != 0;
    };
    const Case cases[] = {
        {"M90 refused on", 11, m90, m90, &OutputStates.UserOutputOn[0], 0},
        {"automatic clamp refused off", 9, clampOff, clampOff, &OutputStates.ClampAutoOn, 1},
        {"drive disable refused", 40, disable, disable, &OutputStates.AxisDisableLevel[1], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DioUnits = TDioUnits{};
        DioUnits[1].Outputs[0] = c.function;
        DioUnits[1].Outputs[1] = 7;
        OutputStates = TOutputStates{};
        DioOutputs = TDioOutputs{};
        DioOutputs.LastDioOutput[1] = DioOutputs.LastDioOutput[2] = "FF";
        OutputSettings.ClampOnIdleOpen = 1;
        InitDio();
        if (c.function == 9) {
            ASSERT_TRUE(SetClampAutoOn());
        }
        const uint8_t before = sim::IoOf(link.sim, '4').outputs;
        link.sim.Edit([](sim::UnitSim& s) {
            s.FindUnit('4')->On("O0,", [](sim::Unit&, const std::string&) { return sim::Reply::Error(6); });
        });
        EXPECT_FALSE(c.refused());
        EXPECT_EQ(*c.flag, c.flagAfter);
        Halted = HaltRequest = false;
        link.sim.Edit([](sim::UnitSim& s) { sim::AddDioCommands(*s.FindUnit('4')); });
        link.sim.ClearLog();
        ASSERT_TRUE(SetSystemOutput(7, 1));
        EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, before & 0xFD) << "only the direction changed";
        char unitByte[3];
        std::snprintf(unitByte, sizeof unitByte, "%02X", sim::IoOf(link.sim, '4').outputs);
        EXPECT_EQ(DioOutputs.LastDioOutput[1], unitByte);
        EXPECT_TRUE(c.again()) << "the refused change still acts";
        EXPECT_NE(*c.flag, c.flagAfter);
        EXPECT_NE(sim::IoOf(link.sim, '4').outputs & 0x01, before & 0x01);
        ASSERT_TRUE(SetSystemOutput(7, 0));
        events.clear();
    }
}

// The clamps switch only when a slot is wired to them, at ClampOnIdleOpen.
TEST_F(DioOutputOpsTest, Clamps) {
    EXPECT_FALSE(CodeM10()) << "no slot wired";
    EXPECT_TRUE(events.empty());
    DioUnits[2].Outputs[6] = 10;
    DioUnits[2].Outputs[7] = 9;
    InitDio();
    link.sim.ClearLog();
    OutputSettings.ClampOnIdleOpen = 1;
    EXPECT_TRUE(CodeM10());
    EXPECT_TRUE(SetClampAutoOn());
    EXPECT_TRUE(SetClampAutoOff());
    EXPECT_TRUE(CodeM11());
    EXPECT_EQ(RanOf({"5O0"}), (Strings{"5O0,BF", "5O0,3F", "5O0,BF", "5O0,FF"}));
    EXPECT_EQ(events, (Ints{82, 83, 78, 79, 80, 81, 84, 85}));
}

// A drive disable goes to system output 39 + axis, or without any digital
// unit to the Ip1 output that AxisDisableAlter names; only level changes.
TEST_F(DioOutputOpsTest, AxisDisable) {
    DioUnits[1].Outputs[3] = 44;
    SetAxisDisable(5, true);
    EXPECT_EQ(Took(), Strings{"4O0,F7"});
    SetAxisDisable(5, true);
    EXPECT_TRUE(Took().empty());
    SetAxisDisable(5, false);
    EXPECT_EQ(Took(), Strings{"4O0,FF"});
    SetAxisDisable(13, true);
    EXPECT_TRUE(Took().empty());

    Glob.DIo1Adr = Glob.DIo2Adr = 'N';
    OutputSettings.AxisDisableAlter = 2;
    OutputSettings.AxisDisabOnIdleOpen[1] = 1;
    SetAxisDisable(2, false);  // the idle level: on
    EXPECT_EQ(Took(), Strings{"0O0,FB"});
    EXPECT_EQ(OutputStates.CoolantOn[0], 1);
    SetAxisDisable(2, true);
    EXPECT_EQ(Took(), Strings{"0O0,FF"});
    EXPECT_EQ(Rstatistic.Outputs["Disab2"].Start, 1);
}

}  // namespace
}  // namespace tolvex::test
