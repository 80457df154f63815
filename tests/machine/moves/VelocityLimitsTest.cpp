#include "machine/moves/VelocityLimits.h"

#include <gtest/gtest.h>

#include "machine/MoveLink.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

class VelocityLimitsTest : public MoveLinkTest {};

// Top speeds in steps per second; A following another axis gets the top
// speed value; Ip2 on its own unit, Ip3 not fitted.
TEST_F(VelocityLimitsTest, EachInterpolatorItsLimits) {
    Glob.AxisMaxSpeedIp2 = {20, 20, 10, 5};
    Glob.AxisMaxSpeedIp3 = {1, 1, 1, 1};
    ASSERT_TRUE(SetVelocityLimits());
    ASSERT_TRUE(SetVelocityLimitsIp2());
    ASSERT_TRUE(SetVelocityLimitsIp3());
    EXPECT_EQ(Ran(), (Strings{"0VL10000,10000,10000,3600", "1VL1000,1000,500,250"}));
    EXPECT_EQ(sim::SetupOf(link.sim, '0').velocityLimits, (std::array<int64_t, 4>{10000, 10000, 10000, 3600}));

    link.sim.ClearLog();
    Glob.AxisAType = 1;
    ASSERT_TRUE(SetVelocityLimits());
    EXPECT_EQ(Ran(), Strings{"0VL10000,10000,10000,100000"});
}

}  // namespace
}  // namespace tolvex::test
