// A job that does not fit the machine's travel.
#include <QApplication>
#include <QLabel>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"

namespace tolvex::test {
namespace {

// A line to X 250 mm: 50 mm beyond the demo machine's X travel (200 mm).
constexpr const char* kTooLong =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X250 F1200\n"
    "G0 Z0\n"
    "M30\n";

using LimitsJourney = Journey;

// Loaded, the job is refused with the warning, and the extents' box says
// under its rows that the paths leave the travel; Start moves nothing; the
// reference point (the work zero), which could shift the job into the
// travel, still opens.
TEST_F(LimitsJourney, AJobOutsideTheTravelIsRefusedAndTheWorkZeroStillOpens) {
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    EXPECT_EQ(LabelText(window.PanelSet, "LabWarning"), "") << "no job, no warning";
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("TooLong.nc", kTooLong), "TolvMsgDialog", "SbtnOk")) << Describe();
    ASSERT_EQ(answers->messages.size(), 1u);
    EXPECT_TRUE(answers->messages[0].contains(QString::fromUtf8("Dráhy mimo limity"))) << answers->messages[0].toStdString();
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxX").trimmed(), "250.000");
    EXPECT_EQ(LabelText(window.PanelSet, "LabWarning"),
              Said("[Messages]", "Msg7", "Strojní dráhy mimo prostor stroje"));
    EXPECT_TRUE(Uncovered(window.PanelSet, "LabWarning"));
    EXPECT_TRUE(TextFits(window.PanelSet, "LabWarning"));
    EXPECT_TRUE(TextReadableOnScreen(window.PanelSet, "LabWarning"));
    const size_t blocks = UnitBlocks().size();

    // Start: not offered.
    EXPECT_FALSE(Press(window.PanelSet, "SbtnCycleStart"));
    EXPECT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();
    EXPECT_EQ(UnitBlocks().size(), blocks);
    EXPECT_EQ(CycleCount(), 0);

    // The work zero: its dialog opens, and goes again with Cancel; the job
    // is still beyond the travel, and the warning says so again.
    answers->Click("RefBodDialog", "SbtnCancel");
    answers->Click("TolvMsgDialog", "SbtnOk");
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob"));
    EXPECT_TRUE(WaitUntil([&] { return answers->AllGiven(); })) << Describe();
    EXPECT_EQ(answers->Seen("RefBodDialog"), 1);
    ASSERT_EQ(answers->messages.size(), 2u);
    EXPECT_TRUE(answers->messages[1].contains(QString::fromUtf8("Dráhy mimo limity"))) << answers->messages[1].toStdString();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();
}

// The same job as the only job of a job list, run first after the start:
// Start loads it, the warning says it lies beyond the travel, and the unit
// takes no block.
TEST_F(LimitsJourney, AJobListOfAJobOutsideTheTravelMovesNothing) {
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    const QString job = QString::fromStdString(WriteJob("TooLong.nc", kTooLong));
    answers->When("JobListdialog",
                  [](QWidget* d) { return QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnAddjob"); });
    answers->When("NewJobDialog", [job](QWidget* d) {
        return QApplication::activeModalWidget() == d && TypeInto(d, "EditJobFile", job) && ClickSoon(d, "SbtnOk");
    });
    answers->When("JobListdialog",
                  [](QWidget* d) { return QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnOk"); });
    ASSERT_TRUE(ChooseMenu(window, "Soubor", "Job list")) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Ready(); })) << Describe();
    const size_t blocks = UnitBlocks().size();

    // The two messages one after the other, each answered by its own text:
    // the box shows again at once, which a poll may not see go.
    std::vector<QString> said;
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Dráhy mimo limity"));
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "stroj blokován"));
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart")) << Describe();
    EXPECT_TRUE(WaitUntil([&] { return answers->AllGiven() && Ready(); })) << Describe();
    ASSERT_EQ(said.size(), 2u) << Describe();
    EXPECT_EQ(LabelText(window.PanelSet, "LbMaxX").trimmed(), "250.000");
    EXPECT_EQ(UnitBlocks().size(), blocks) << "the unit took a block of a job beyond the travel";
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
