/*
 * Checks the live lamp state of a control input and the logging of the operator's three choices.
 * An input counts as active when its bit equals the matching bit of its unit's level mask, so both
 * polarities are tried on an interpolator and on a DIO unit.
 */
#include "machine/checks/CtrlInputCheckView.h"

#include <gtest/gtest.h>

#include "machine/IoLink.h"
#include "support/LogLines.h"
#include "unitsim/IoCommands.h"

namespace tolvex {
namespace {

class CtrlInputCheckViewTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = Glob;
        savedDio_ = DioUnits;
    }
    void TearDown() override {
        Glob = saved_;
        DioUnits = savedDio_;
        IoLinkTest::TearDown();
    }

    TGlob saved_;
    // The DIO level masks live outside Glob, so they need a copy of their own.
    TDioUnits savedDio_;
};

// The lamp is red exactly while the input reads its unit's active level.
TEST_F(CtrlInputCheckViewTest, LiveStateAgainstTheActiveLevel) {
    sim::SetInputs(link.sim, '0', 0x0040);  // Ip1: input 6 high
    sim::SetInputs(link.sim, '4', 0x0001);  // DIO1: input 0 high
    Glob.InputLevelMaskIp1 = 0x0041;        // inputs 0 and 6 active high
    DioUnits[1].LevelMask = 0x0000;         // DIO1 active low
    struct Case {
        const char* name;
        int selector, input, bit;
        bool active;
    } cases[] = {
        {"held, active high", 0, 6, 1, true},
        {"released, active high", 0, 0, 0, false},
        {"released, active low", 3, 0, 1, false},
        {"held, active low", 3, 1, 0, true},
        {"no such input", 0, 16, 0, false},
    };
    // Selector 0 is Ip1 and 3 is DIO1. Input 1 of DIO1 reads 0 and its mask bit is 0, so it is
    // active; input 0 reads 1 and is not. Input 16 lies past the 16 mask bits and reads as
    // released.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CtrlInputLive live = ReadCtrlInputLive(c.selector, c.input);
        EXPECT_EQ(live.bit, c.bit);
        EXPECT_EQ(live.active, c.active);
    }
}

TEST_F(CtrlInputCheckViewTest, ButtonsLogTheChoiceAndGiveIt) {
    struct Case {
        CtrlInputChoice choice;
        const char* line;
    } cases[] = {
        {CtrlChoicePolarity, "Usr:Change polarity"},
        {CtrlChoiceOff, "Usr:Func. off"},
        {CtrlChoiceStuck, "Usr:Ok/Ignore"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CtrlInputCheckChoose(c.choice), c.choice);
        EXPECT_TRUE(test::LoggedWith(c.line)) << c.line;
    }
}

}  // namespace
}  // namespace tolvex
