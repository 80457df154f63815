#include "unitsim/MachineScales.h"

#include <gtest/gtest.h>

#include "comm/link/ComSlots.h"
#include "unitsim/Machine.h"
#include "unitsim/ScaleDevice.h"
#include "unitsim/UnitSim.h"
#include "support/TempProgDir.h"

namespace tolvex::sim {
namespace {

// An ASCII scale device (type 1) on the axes of Ip1 (100 steps per mm on X
// and Y, 200 on Z, 10 per degree on A; X read 1.5 mm at the place 0), asked
// over its pseudo-terminal as the program asks it.
class SimMachineScales : public testing::Test {
protected:
    void SetUp() override {
        sim.SetClock([this] { return now; });
        BuildMachine(sim, {"0"});
        ScalesFollowAxes(device, sim, '0', {100, 100, 200, 10}, {1.5, 0, 0, 0});
        dir.Write("ComPorts.ini", "COM3=" + device.Path() + "\n");
        ASSERT_TRUE(OpenComPort3("COM3", 19200, 'n', 1, 8));
    }
    void TearDown() override { CloseComPort3(); }
    std::string Ask(const std::string& letter) {
        WriteComLine3(letter);
        std::string answer;
        return ReadComLine3(2000, answer) ? answer : "(none)";
    }

    UnitSim sim;
    long double now = 0;
    ScaleDevice device{1};
    test::TempProgDir dir;
};

// The scales read where the axes stand as they move, Z as the program counts
// it; a counter set anew moves no scale.
TEST_F(SimMachineScales, ReadWhereTheAxesStand) {
    EXPECT_EQ(Ask("T"), "X  = +1.500");
    ASSERT_EQ(sim.HandleLine("!0V1000").bytes, "0\r");
    ASSERT_EQ(sim.HandleLine("!0L1000,0,-400").bytes, "0\r");
    now = 500;
    EXPECT_EQ(Ask("T"), "X  = +6.500") << "half way";
    now = 2000;
    EXPECT_EQ(Ask("T"), "X  = +11.500");
    EXPECT_EQ(Ask("V"), "Z  = +2.000");
    ASSERT_EQ(sim.HandleLine("!0NX0").bytes, "0\r");
    EXPECT_EQ(Ask("T"), "X  = +11.500");
}

}  // namespace
}  // namespace tolvex::sim
