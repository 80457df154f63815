#include "machine/io/SpindleOutputs.h"

#include <gtest/gtest.h>

#include "machine/SpindleLink.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

class SpindleOutputsTest : public SpindleLinkTest {};

// The speed value by unit type, and with the inverted signal on the wire.
TEST_F(SpindleOutputsTest, SpeedValueByUnitType) {
    struct Case {
        const char* type;
        int32_t speed;
        bool invert, running;
        std::optional<int64_t> value;
    } cases[] = {
        {"IP21 1.0", 12000, false, true, 500},
        {"IP21 1.0", 24000, true, true, 1},
        {"IP21 1.0", 24, true, true, 999},
        {"IP21 1.0", 5, false, true, 1},  // a turning spindle gets at least 1
        {"PWM 10 bitu", 24000, false, true, 1000},
        {"IP191", 12000, false, false, 0},
        {"D/A PWM", 12000, false, true, 10000},
        {"D/A Vret18", 24000, true, true, 20000},
        {"SIM 1.0", 12000, false, true, std::nullopt},
        {"", 12000, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.speed));
        EXPECT_EQ(SpindleSpeedValue(c.type, c.speed, 24000, c.invert, c.running), c.value);
    }

    Glob.RVreteno[0].InvertRpmSignal = 1;
    Glob.RVreteno[0].MinOtacky = 0;
    ProgSpindleSpeed = 24000;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    ProgSpindleSpeed = 24;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_EQ(RanOf({"3V"}), (Strings{"3V1", "3V999"}));
}

// With the pulse relays a start pulses bit 0x01 and a stop bit 0x20 of Ip1.
TEST_F(SpindleOutputsTest, PulseRelays) {
    Glob.RVreteno[0].TwoRelaysSpindle = 1;
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_EQ(RanOf({"0O0"}), (Strings{"0O0,FE", "0O0,FF"}));
    EXPECT_EQ(OutputStates.SpindleOn, 1);
    link.sim.ClearLog();
    ASSERT_TRUE(SpindleControl(SpindleOff, 0));
    EXPECT_EQ(RanOf({"0O0"}), (Strings{"0O0,DF", "0O0,FF"}));
    EXPECT_EQ(OutputStates.SpindleOn, 0);
}

// The unit's type comes from its answer to "?", only from a unit at a digit
// 0..7; a unit taken out of the configuration gets no more speeds.
TEST_F(SpindleOutputsTest, DriveTypeFromTheUnitsIdentification) {
    SpindleDriveType.clear();
    IdentifySpindleUnits();
    EXPECT_EQ(SpindleDriveType, "IP21 1.0");
    EXPECT_EQ(UnitFeatures.SpindleFreqOutput, 1);
    EXPECT_EQ(Ran(), Strings{"3?"});
    link.sim.ClearLog();
    Glob.FrekvAdr = 'N';
    IdentifySpindleUnits();
    EXPECT_EQ(SpindleDriveType, "");
    EXPECT_EQ(UnitFeatures.SpindleFreqOutput, 0);
    ASSERT_TRUE(SpindleControl(SpindleCW, 0));
    EXPECT_TRUE(RanOf({"3"}).empty());
}

}  // namespace
}  // namespace tolvex::test
