// STOP in the middle of a job and the interruption dialog's ways out.
#include <algorithm>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelMill.h"
#include "gui/mainwindow/PanelSet.h"

namespace tolvex::test {
namespace {

// Down 1 mm, a rectangle 30 x 20 mm, up again at its first corner. The
// first side is cut slowly: STOP must come while it is cut, and a loaded
// machine's journey needs seconds to see the tool there and press.
constexpr const char* kRectangle =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X40 F300\n"
    "G1 Y30 F1200\n"
    "G1 X10\n"
    "G1 Y10\n"
    "G0 Z0\n"
    "M30\n";

class StopJourney : public Journey {
protected:
    // Ready with the rectangle loaded.
    void SetUp() override {
        Journey::SetUp();
        ASSERT_TRUE(StartToReady()) << Describe();
        ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Rectangle.nc", kRectangle)));
        cycles = CycleCount();
    }
    // From Start to the first side: the tool change, the rapid to the
    // start and the plunge, on a machine that may be loaded.
    static constexpr int32_t kJobWaitMs = Answers::kMachineWaitMs;
    // The operator presses STOP on the milling panel while the tool cuts the
    // rectangle's first side.
    void StopOnTheFirstSide() {
        answers->When("MainForm", [this](QWidget* window) {
            const auto at = UnitMm();
            if (at[0] < 20 || at[2] > -0.5) return false;
            feedShown = LabelText(window, "LbRunPosuv").trimmed() + " " + LabelText(window, "LbRunFeedUnit");
            for (const char* feed : {"LbRunPosuv", "LbRunFeedUnit", "LabRunFeed"})
                if (!TextReadableOnScreen(window, feed)) unreadable.push_back(feed);
            return PressDown(window, "ShpStop");
        }, kJobWaitMs);
    }

    int cycles = 0;
    // What the milling panel showed of the feed as the tool cut the first side.
    QString feedShown;
    std::vector<std::string> unreadable;
};

// Continue: the job goes on from where it stopped and ends as it would have
// without the stop: the rest of the rectangle cut, up at its first corner,
// then parked as the set-up parks every job; Ready, one cycle more.
TEST_F(StopJourney, ContinueEndsTheJobAsWithoutTheStop) {
    TMainForm& window = Window();
    StopOnTheFirstSide();
    answers->Click("YarvilIntrDialog", "BtnCont");
    const uint8_t idleOutputs = UnitOutputs();
    const PathMark start = MarkPath();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();

    EXPECT_TRUE(answers->AllGiven());
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    // A feed of the program (F600, F300, F1200 in mm/min) in the shipped
    // set-up's mm/s: the one of the block last sent, which the unit's
    // buffer may run later than the side being cut.
    const std::vector<std::string> feeds = {"10.00 (mm/s)", "5.00 (mm/s)", "20.00 (mm/s)"};
    EXPECT_NE(std::find(feeds.begin(), feeds.end(), feedShown.toStdString()), feeds.end()) << feedShown.toStdString();
    EXPECT_TRUE(unreadable.empty()) << unreadable.front();
    const auto path = PathSince(start);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), UnitCounts());
    // The corners of the rectangle at Z -1, then up at the first corner, in
    // this order.
    const std::array<std::array<double, 3>, 5> corners{
        {{40, 10, -1}, {40, 30, -1}, {10, 30, -1}, {10, 10, -1}, {10, 10, 0}}};
    auto from = path.begin();
    for (const auto& corner : corners) {
        const auto counts = WorkPointCounts(corner);
        from = std::find(from, path.end(), counts);
        ASSERT_NE(from, path.end()) << "corner " << corner[0] << "," << corner[1] << "," << corner[2];
    }
    EXPECT_EQ(UnitCounts(), ParkCounts());
    EXPECT_EQ(CycleCount(), cycles + 1);
    EXPECT_EQ(UnitOutputs(), idleOutputs);
    EXPECT_TRUE(StateLineReadable(window));
}

// End ("Ukončit, nehýbat"): the job ends where it stopped, every output it
// switched on off again, the axes standing there, Ready.
TEST_F(StopJourney, EndLeavesTheAxesWhereTheyStoppedWithEveryOutputOff) {
    TMainForm& window = Window();
    StopOnTheFirstSide();
    std::array<int64_t, 4> stoppedAt{};
    answers->When("YarvilIntrDialog", [&](QWidget* dialog) {
        if (!AxesStand()) return false;
        stoppedAt = UnitCounts();
        return ClickSoon(dialog, "BtnExit");
    });
    const uint8_t idleOutputs = UnitOutputs();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();

    EXPECT_TRUE(answers->AllGiven());
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_EQ(UnitCounts(), stoppedAt);
    EXPECT_GT(UnitCounts()[0], 20 * 80);  // on the first side, not at the end
    EXPECT_EQ(UnitOutputs(), idleOutputs);
    EXPECT_TRUE(StateLineReadable(window));
}

}  // namespace
}  // namespace tolvex::test
