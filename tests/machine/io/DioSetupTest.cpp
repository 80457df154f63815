#include "machine/io/DioSetup.h"

#include <gtest/gtest.h>

#include "machine/IoLink.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

class DioSetupTest : public IoLinkTest {};

// The set-up bytes of each fitted unit: input levels, alarm-1 inputs, the
// slots of alarm output 1 (system output 4), alarm-2 inputs, the slots of
// alarm output 2 (5).
TEST_F(DioSetupTest, SetupBytesOfEveryFittedUnit) {
    DioUnits[1].Outputs[2] = 4;
    DioUnits[1].Outputs[7] = 5;
    DioUnits[1].LevelMask = 0x1234;
    DioUnits[1].IntrEnableMask = 0x00F0;
    DioUnits[1].SetupMask = 0xAB00;
    ASSERT_TRUE(InitDio());
    EXPECT_EQ(Ran(), (Strings{"4SW0,34", "4SW1,12", "4SW2,F0", "4SW3,00", "4SW4,04", "4SW5,00", "4SW6,AB", "4SW7,80",
                              "5SW0,00", "5SW1,00", "5SW2,00", "5SW3,00", "5SW4,00", "5SW5,00", "5SW6,00", "5SW7,00"}));
    const auto sw = sim::SetupOf(link.sim, '4').dioSw;
    EXPECT_EQ(sw[4], 0x04);
    EXPECT_EQ(sw[7], 0x80);
    EXPECT_EQ(SlotMask(1, 4), 0x04);
    EXPECT_EQ(SlotMask(3, 4), 0) << "a unit that is not fitted has no slots";
}

// The wiring flags come from every unit, fitted or not; a refusal ends the
// set-up with its log line.
TEST_F(DioSetupTest, WiringFlagsAndRefusal) {
    DioUnits[3].Outputs[0] = 8;   // unit 3 is not fitted
    DioUnits[2].Outputs[5] = 10;
    ABrakeWired = ClampWired = LubeWired = true;
    ASSERT_TRUE(InitDio());
    EXPECT_TRUE(ABrakeWired);
    EXPECT_TRUE(ClampWired);
    EXPECT_FALSE(LubeWired);

    DioUnits[3].Outputs[0] = 0;
    link.sim.ClearLog();
    // A unit of another kind, which takes only the first three set-up bytes.
    link.sim.Edit([](sim::UnitSim& sim) {
        sim.FindUnit('5')->On("SW", [](sim::Unit&, const std::string& args) {
            return args[0] < '3' ? sim::Reply::Ok() : sim::Reply::Error(5);
        });
    });
    EXPECT_FALSE(InitDio());
    EXPECT_FALSE(ABrakeWired);
    EXPECT_EQ(Ran().back(), "5SW3,00") << "nothing after the refused byte";
    bool logged = false;
    for (const std::string& line : Log.SysRing().InOrder()) logged = logged || line.find("Err:Init DIO2 FAILED") != std::string::npos;
    EXPECT_TRUE(logged);
    Halted = false;
}

}  // namespace
}  // namespace tolvex::test
