// A job from loading to its end, as the operator runs it.
#include "Journey.h"
#include "OperatorSteps.h"
#include "support/LogLines.h"
#include "ui/main/forms/MainForm.h"
#include "ui/main/forms/PanelSet.h"

namespace tolvex::test {
namespace {

// A small G-code program inside the demo machine's travel: down 1 mm, a
// rectangle 30 x 20 mm, up again at its first corner.
constexpr const char* kRectangle =
    "G21 G90 G17\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X40 F1200\n"
    "G1 Y30\n"
    "G1 X10\n"
    "G1 Y10\n"
    "G0 Z0\n"
    "M30\n";

using JobJourney = Journey;

// Loaded through the File menu, the job's extents show on the panel and
// nothing warns; Start runs it to its end: Ready again, one more cycle
// counted and the axes at the program's last point.
TEST_F(JobJourney, AGcodeProgramLoadsRunsAndEndsAtItsLastPoint) {
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    const std::string job = WriteJob("Rectangle.nc", kRectangle);

    ASSERT_TRUE(LoadJob("Načíst 3D", job));
    ASSERT_TRUE(answers->unexpected.empty()) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return !LabelText(window.PanelSet, "LbMaxX").isEmpty(); }));
    EXPECT_EQ(LabelText(window.PanelSet, "LbMinX").trimmed(), "10.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxX").trimmed(), "40.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LbMinY").trimmed(), "10.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxY").trimmed(), "30.000");
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    const int cycles = CycleCount();

    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_EQ(CycleCount(), cycles + 1);
    const auto at = UnitMm();
    EXPECT_DOUBLE_EQ(at[0], 10);
    EXPECT_DOUBLE_EQ(at[1], 10);
    EXPECT_DOUBLE_EQ(at[2], 0);
    EXPECT_EQ(StatusField(window, "StatbarMCSPosX").trimmed(), "10.000");
    EXPECT_TRUE(StateLineReadable(window));
}

}  // namespace
}  // namespace tolvex::test
