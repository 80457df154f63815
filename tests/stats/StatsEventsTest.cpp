// The counters as the machine's own operations change them on the simulated
// units, carried through the statistics file.
#include <gtest/gtest.h>

#include "machine/OutputLink.h"
#include "machine/io/IpOutputs.h"
#include "stats/StatsFile.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"
#include "support/TempProgDir.h"

namespace tolvex::test {
namespace {

// Switches outputs through the machine's own calls, saves the global Rstatistic they count in, and
// reads the file into a separate record, so the values checked can only have come from the file.
class StatsEventsTest : public OutputLinkTest {};

TEST_F(StatsEventsTest, OutputSwitchesReachTheFile) {
    TempProgDir dir;
    ASSERT_TRUE(SetLaserOn(false));
    ASSERT_TRUE(SetLaserOff());
    ASSERT_TRUE(SetCoolantOn(false));
    ASSERT_TRUE(SetCoolantOff());
    // The laser is switched on a second time and left on: Start counts the switching on, so it
    // reads 2 after only one switch-off.
    ASSERT_TRUE(SetLaserOn(false));
    const std::string file = dir.File("Int/Stats-F1");
    ASSERT_TRUE(SaveStatistic(Rstatistic, file));

    TRstatistic back;
    // The record is initialised before the read, so an output that was never switched, such as
    // Ofuk, is expected at 0.
    InitStatistic(back, 45000);
    ReadStatistic(back, file);
    EXPECT_EQ(back.Outputs["Laser"].Start, 2);
    EXPECT_EQ(back.Outputs["Chlaz"].Start, 1);
    EXPECT_LE(back.Outputs["Laser"].Time, 0) << "running times are kept as start minus end";
    EXPECT_EQ(back.Outputs["Ofuk"].Start, 0);
    const std::string text = dir.Read("Int/Stats-F1");
    EXPECT_NE(text.find("\r\n  LaserStart=2\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  ChlazStart=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tolvex::test
