#include "machine/io/InputStability.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/LogLines.h"
#include "machine/IoLink.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "config/records/AioUnits.h"
#include "unitsim/NoisyInputs.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

using test::SysLinesWith;

// Ip1 at '0', Ip2 at '1', DIO units at '4' and '5', the AIO unit at '6'.
class InputStabilityTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = Glob;
        savedAio_ = AioUnits[1];
        savedTop_ = AioTopInput;
        Glob.InputTestCount = 3;
        DebugMode = 0;
        Glob.IntrTestMaskIp1 = Glob.IntrTestMaskIp2 = Glob.IntrTestMaskIp3 = 0;
        Glob.AioRdSleep = 0;
        Glob.IndepZPosAdr = '7';
    }
    void TearDown() override {
        Glob = saved_;
        AioUnits[1] = savedAio_;
        AioTopInput = savedTop_;
        IoLinkTest::TearDown();
    }


    TGlob saved_;
    std::array<TAioInput, AioInputCount> savedAio_;
    std::array<int32_t, 4> savedTop_{};
};

// The input changes in the third reading: one error line and one box.
TEST_F(InputStabilityTest, InputChangingInALaterReadingFails) {
    Glob.IntrTestMaskIp1 = 0x0030;
    Glob.InputNamesIp1[5] = "DOOR";
    // Input 2 flickers but is not tested; inputs 4 and 5 change together.
    sim::NoisyInputs(link.sim, '0', {0x0010, 0x0014, 0x0010, 0x0020});
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(CheckAllInputs('0'));
    const auto errors = SysLinesWith("Err:Check inputs FAILED");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Err:Check inputs FAILED, Unit=Ip1, In=4 ()"), std::string::npos);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text.find(Msg(174) + "4 ("), 0u);
    EXPECT_NE(op.questions[0].text.find(Msg(175) + " Ip1" + Msg(176)), std::string::npos);
    EXPECT_EQ(Executed().size(), 8u);  // four readings of two bytes
}

TEST_F(InputStabilityTest, StableTestedInputsPass) {
    Glob.IntrTestMaskIp2 = 0x0001;
    DebugMode = 1;
    sim::NoisyInputs(link.sim, '1', {0x0001, 0x8001, 0x0001});
    EXPECT_TRUE(CheckAllInputs('1'));
    EXPECT_EQ(SysLinesWith("Sys:Check  Ip2 inputs OK").size(), 1u);
    EXPECT_EQ(SysLinesWith("Dbg:Check  Ip2 inputs time:").size(), 1u);
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(InputStabilityTest, DioUnitNamesItsInput) {
    DioUnits[2].TestMask = 0x0100;
    DioUnits[2].Names[8] = "LUBE";
    sim::NoisyInputs(link.sim, '5', {0x0100, 0x0100, 0x0000});
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(CheckAllInputs('5'));
    EXPECT_EQ(SysLinesWith("Err:Check inputs FAILED, Unit=DIO2, In=8 (LUBE)").size(), 1u);
}

// Nothing tested, the independent Z unit and a count of 0: true, no line, nothing sent.
TEST_F(InputStabilityTest, NothingToTestPassesSilently) {
    Glob.IntrTestMaskIp1 = 0xFFFF;
    sim::NoisyInputs(link.sim, '0', {0x0000, 0xFFFF});
    for (char unit : {'1', '4', '6', '7'}) EXPECT_TRUE(CheckAllInputs(unit)) << unit;
    Glob.InputTestCount = 0;
    EXPECT_TRUE(CheckAllInputs('0'));
    EXPECT_TRUE(Log.SysRing().InOrder().empty());
    EXPECT_TRUE(Executed().empty());
}

TEST_F(InputStabilityTest, AnalogInputWithinItsHysteresis) {
    struct Case {
        std::vector<int32_t> values;
        bool stable;
    } cases[] = {
        {{100, 104, 96, 105}, true},
        {{100, 104, 96, 106}, false},
        {{100, 94, 100, 100}, false},
    };
    AioUnits[1][3].Test = 1;
    AioUnits[1][3].Hyst = 5;
    AioUnits[1][3].Name = "PRESSURE";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values[3]);
        Log.SysRing().Clear();
        sim::NoisyAnalog(link.sim, '6', 3, c.values);
        if (!c.stable) op.Then(MrOk, {}, MsgDialogName);
        EXPECT_EQ(CheckAllInputs('6'), c.stable);
        EXPECT_EQ(SysLinesWith(c.stable ? "Sys:Check AIO1 inputs OK" : "Err:Check inputs FAILED, Unit=AIO1, In=3 (PRESSURE)").size(), 1u);
    }
    EXPECT_TRUE(op.Done());
}

// A two-input analog unit (its identification sets its last input to 1)
// is read on its own inputs only: a test mark left on input 3 from a larger
// unit asks it for nothing, and its tested input 1 is still checked.
TEST_F(InputStabilityTest, AnalogUnitIsReadUpToItsLastInput) {
    AioTopInput[1] = 1;
    AioUnits[1][1].Test = 1;
    AioUnits[1][1].Hyst = 2;
    AioUnits[1][3].Test = 1;
    sim::NoisyAnalog(link.sim, '6', 1, {50, 51, 49, 50});
    EXPECT_TRUE(CheckAllInputs('6'));
    EXPECT_EQ(SysLinesWith("Sys:Check AIO1 inputs OK").size(), 1u);
    const std::vector<std::string> ran = Executed();
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "6I1"), 4) << "input 1 read four times";
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "6I3"), 0) << "no input past the unit's last";
    EXPECT_FALSE(Halted);
    EXPECT_TRUE(op.questions.empty());
}

}  // namespace
}  // namespace tolvex
