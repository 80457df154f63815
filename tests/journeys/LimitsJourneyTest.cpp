// A job that does not fit the machine's travel.
#include "Journey.h"
#include "OperatorSteps.h"
#include "ui/main/forms/MainForm.h"
#include "ui/main/forms/PanelSet.h"

namespace tolvex::test {
namespace {

// A line to X 250 mm: 50 mm beyond the demo machine's X travel (200 mm).
constexpr const char* kTooLong =
    "G21 G90 G17\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X250 F1200\n"
    "G0 Z0\n"
    "M30\n";

using LimitsJourney = Journey;

// Loaded, the job shows its extents with the warning; Start moves nothing;
// the work-offset dialog, which could shift the job into the travel, opens.
TEST_F(LimitsJourney, AJobOutsideTheTravelIsRefusedAndTheWorkOffsetStillOpens) {
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("TooLong.nc", kTooLong)));
    ASSERT_TRUE(WaitUntil([&] { return !LabelText(window.PanelSet, "LbMaxX").isEmpty(); }));
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxX").trimmed(), "250.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LabIntr"), QString::fromUtf8("Dráhy mimo limity"));
    const size_t blocks = UnitBlocks().size();

    // Start: refused, with the reason.
    answers->Click("TolvMsgDialog", "SbtnOk");
    Press(window.PanelSet, "SbtnCycleStart");
    WaitUntil([&] { return answers->AllGiven() && Ready(); });
    EXPECT_EQ(UnitBlocks().size(), blocks);
    EXPECT_EQ(CycleCount(), 0);

    // The work offset: its dialog opens, and goes again with Cancel.
    answers->Click("LocalDialog", "SbtnCancel");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeLoc"));
    EXPECT_TRUE(WaitUntil([&] { return answers->AllGiven(); }));
    EXPECT_EQ(answers->Seen("LocalDialog"), 1);
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
}

}  // namespace
}  // namespace tolvex::test
