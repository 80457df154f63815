#include "machine/ButtonPress.h"

#include <gtest/gtest.h>

#include <vector>

#include "IoLink.h"
#include "machine/InputWords.h"
#include "unitsim/NoisyInputs.h"

namespace tolvex {
namespace {

class ButtonPressTest : public test::IoLinkTest {
protected:
    // Serves a button and records the unit's commands and the press callback.
    ButtonPress Serve(int unit, int input) {
        link.sim.ClearLog();
        pressedCalls = 0;
        return ServeButtonPress(unit, input, busy, [this] {
            ++pressedCalls;
            EXPECT_TRUE(busy);  // still busy while the release is awaited
        });
    }
    bool busy = false;
    int pressedCalls = 0;
};

// DIO2 (selector 4, address '5') active low on input 9: pressed at 0,
// released when the input goes high again.
TEST_F(ButtonPressTest, PressIsServedToItsRelease) {
    DioUnits[2].LevelMask = 0;
    const uint16_t held = 0xFFFF & ~(1u << 9);
    sim::NoisyInputs(link.sim, '5', {held, held, 0xFFFF});
    EXPECT_EQ(Serve(SelDio2, 9), ButtonPress::Released);
    EXPECT_EQ(pressedCalls, 1);
    EXPECT_FALSE(busy);
    for (const std::string& c : Ran()) EXPECT_EQ(c.front(), '5') << c;

    EXPECT_EQ(Serve(SelDio2, 9), ButtonPress::NotPressed);  // released: one reading, nothing else
    EXPECT_EQ(pressedCalls, 0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"5I0", "5I1"}));
}

// A button on a unit that reports no active levels (the independent Z unit,
// an unknown unit) or on an input beyond a unit's sixteen reads as pressed
// for ever without a level word: it is never pressed, and nothing is read.
TEST_F(ButtonPressTest, ButtonWithoutALevelIsNeverPressed) {
    struct Case {
        const char* name;
        int unit;
        int input;
    };
    const Case cases[] = {
        {"independent Z unit", SelIndepZ, 0}, {"unknown unit", 9, 0}, {"negative unit", -2, 0},
        {"input 16", SelIp1, 16},             {"input 31", SelIp1, 31}, {"negative input", SelIp1, -1},
    };
    Glob.InputLevelMaskIp1 = 0;  // active low: a zero word would look pressed
    for (const Case& c : cases) {
        EXPECT_EQ(Serve(c.unit, c.input), ButtonPress::NotPressed) << c.name;
        EXPECT_EQ(pressedCalls, 0) << c.name;
        EXPECT_FALSE(busy) << c.name;
        EXPECT_TRUE(Ran().empty()) << c.name;
    }
}

}  // namespace
}  // namespace tolvex
