/*
 * Checks how MinMaxView compares the job's extents with the machine's travel and what it hands to
 * the window: label texts and colours, the warning, the start button's state and picture. The same
 * call also writes LoadedJob.MinMaxOk, logs exceeded limits and updates the interrupt box, so the
 * tests look at those globals as well as at the returned value. RefBodView, which formats the
 * reference points, is checked in the same way.
 */
#include "mainwindow/view/MinMaxView.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "config/Glob.h"
#include "support/LogLines.h"
#include "job/program/LoadedJob.h"
#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/SequenceScope.h"
#include "mainwindow/common/MainTexts.h"
#include "base/AppState.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

using test::Logged;

class MinMaxViewTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        Glob.Limit[0] = {400, 300, -100, 0};
        Glob.RequireMinMaxOk = 1;
        Glob.GuiStyle = "dezazaverazir";  // the cycle-start pictures are the style's
        // These extents lie within the travel, so a test has to spoil just one value to see its
        // effect.
        LoadedJob.ExtentsWcsMin = {0, 0, -10, 0};
        LoadedJob.ExtentsWcsMax = {100, 100, 0, 0};
    }
};

struct Case {
    const char* name;
    int axis;  // 0 X, 1 Y, 2 Z
    bool max;
    long double value;
    const char* logged;  // nullptr: passes
};

// Reaching a limit exactly passes. Half a millionth below the X minimum is still let through,
// while a hundred-thousandth above the Z top already fails.
const Case kCases[] = {
    {"min X a hair below 0", 0, false, -0.0000005L, nullptr},
    {"min X below 0", 0, false, -0.01L, "Err:Lim.MinX exceeded"},
    {"max X at the travel", 0, true, 400, nullptr},
    {"max X beyond", 0, true, 400.001L, "Err:Lim.MaxX exceeded"},
    {"min Y below 0", 1, false, -1, "Err:Lim.MinY exceeded"},
    {"min Z at the travel", 2, false, -100, nullptr},
    {"min Z below the travel", 2, false, -100.001L, "Err:Lim.MinZ exceeded"},
    {"max Z at 0", 2, true, 0, nullptr},
    {"max Z above 0", 2, true, 0.00001L, "Err:Lim.MaxZ exceeded"},
};

// The conditional yields a reference to the chosen member, so the assignment goes into p itself;
// an axis other than 0 or 1 means Z.
void Set(AxisPos4& p, int axis, long double v) { (axis == 0 ? p.X : axis == 1 ? p.Y : p.Z) = v; }

TEST_F(MinMaxViewTest, LimitsOfEveryAxis) {
    for (const Case& c : kCases) {
        // Run again for each case, to put back the extents that the case before has changed.
        SetUp();
        Set(c.max ? LoadedJob.ExtentsWcsMax : LoadedJob.ExtentsWcsMin, c.axis, c.value);
        const TMinMaxDisplay d = MinMaxView(false, true, 0);
        EXPECT_EQ(d.startEnabled, c.logged == nullptr) << c.name;
        EXPECT_EQ(LoadedJob.MinMaxOk, c.logged == nullptr ? 1 : 0) << c.name;
        const ExtentsColour colour = (c.max ? d.maxColour : d.minColour)[static_cast<size_t>(c.axis)];
        EXPECT_EQ(colour == ExtentsColour::Error, c.logged != nullptr) << c.name;
        // The warning under the rows says it in words.
        EXPECT_EQ(d.warning, c.logged ? "Strojní dráhy mimo prostor stroje" : "") << c.name;
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.name;
            EXPECT_TRUE(Logged("Err:Toolpath out of limits")) << c.name;
        }
    }
}

TEST_F(MinMaxViewTest, ATinyNegativeMinimumShowsAsZero) {
    // Plain rounding to three decimals would print this as -0.000; the label must carry no minus
    // sign.
    LoadedJob.ExtentsWcsMin.X = -0.0000005L;
    const TMinMaxDisplay d = MinMaxView(false, true, 0);
    EXPECT_EQ(d.min[0], "   0.000");
    EXPECT_EQ(d.caption, "WCS");
    EXPECT_EQ(d.minColour[0], ExtentsColour::Work);
}

TEST_F(MinMaxViewTest, WithoutTheRequirementAFailingJobMayStartWithRedLabels) {
    Glob.RequireMinMaxOk = 0;
    LoadedJob.ExtentsWcsMin.X = -0.01L;
    const TMinMaxDisplay d = MinMaxView(false, true, 0);
    EXPECT_TRUE(d.startEnabled);
    // MinMaxOk says that the job may start, not that it fits: with the requirement off it is 1
    // although the X limit is exceeded.
    EXPECT_EQ(LoadedJob.MinMaxOk, 1);
    EXPECT_EQ(d.minColour[0], ExtentsColour::Error);
    EXPECT_TRUE(Logged("Err:Lim.MinX exceeded"));
    EXPECT_NE(d.startPicture.find("CycleStartBtn48x48.bmp"), std::string::npos);
    // The job may start, and the warning still says where its paths go.
    EXPECT_EQ(d.warning, "Strojní dráhy mimo prostor stroje");
}

// The work origin at machine X 50: a program from -40 runs from machine 10.
TEST_F(MinMaxViewTest, WorkExtentsAreCheckedAgainstLimitsInWorkCoordinates) {
    // The travel 0 to 400 becomes -50 to 350 in work coordinates, so -40 and 340 pass and 351
    // fails.
    Glob.RefBodGlob = {50, 0, 0, 0};
    LoadedJob.ExtentsWcsMin.X = -40;
    LoadedJob.ExtentsWcsMax.X = 340;
    // The first argument only selects the coordinates shown: here -40 + 50 gives 10.000, while
    // with false, below, 351 appears as it is.
    TMinMaxDisplay d = MinMaxView(true, true, 0);
    EXPECT_TRUE(d.startEnabled);
    EXPECT_EQ(d.caption, "MCS");
    EXPECT_EQ(d.min[0], "  10.000") << "shown in machine coordinates";
    EXPECT_EQ(d.minColour[0], ExtentsColour::Machine);
    LoadedJob.ExtentsWcsMax.X = 351;
    d = MinMaxView(false, true, 0);
    EXPECT_FALSE(d.startEnabled);
    EXPECT_EQ(d.max[0], " 351.000");
    EXPECT_NE(d.startPicture.find("CycleStartBtn_disab48x48.bmp"), std::string::npos);
}

TEST_F(MinMaxViewTest, NoJobOrAHigherLockCauseShowsDashesAndPasses) {
    LoadedJob.ExtentsWcsMin.X = -50;
    // Either condition alone skips the check: no job with cause 0, or a loaded job with cause 12.
    // An enabled start then means only that the extents raise no objection.
    for (auto [loaded, cause] : {std::pair{false, 0}, std::pair{true, 12}}) {
        const TMinMaxDisplay d = MinMaxView(false, loaded, cause);
        EXPECT_TRUE(d.startEnabled);
        EXPECT_EQ(d.min[0], " ---.---");
        EXPECT_EQ(d.max[3], " ---.---");
        EXPECT_EQ(d.warning, "");
    }
    EXPECT_FALSE(Logged("Err:Lim.MinX exceeded"));
}

TEST_F(MinMaxViewTest, ReferencePointLabels) {
    Glob.RefBodLoc = {0, 0, 1.5L, 0};
    Glob.RefBodGlob = {12.3456L, 0, 0, 0};
    const auto labels = RefBodView();
    // The four local axes come first and the global ones follow, so index 2 is local Z and index 4
    // is global X.
    EXPECT_EQ(labels[2], "   1.500");
    EXPECT_EQ(labels[4], "  12.346");
    EXPECT_EQ(LoadedJob.LocalRefSet, 1);
    Glob.RefBodLoc = {};
    RefBodView();
    // Worked out anew by each call and from the local point alone: the global X is still 12.3456
    // here.
    EXPECT_EQ(LoadedJob.LocalRefSet, 0);
}

// The cause box follows each check at once: the supervision's pass, which
// shows the lock's causes too, does not come while the main window is not
// the active one. An interrupt's box is the supervision's to hide.
TEST_F(MinMaxViewTest, TheCauseBoxFollowsTheCheck) {
    InitMainTexts();
    // The other conditions of the lock are set as fulfilled, which leaves the extents as the cause
    // for the box to name.
    LinkOpen = MachineHomed = IpolIdOk = true;
    MagStatusOk = 1;
    DynCorrOk = InputStabOk = DiskOk = RamOk = true;
    JobToolsAvailable = LayerToolsOk = ClampsOk = JobListOk = true;
    LoadedJob.ExtentsWcsMax.X = 500;
    MinMaxView(false, true, 0);
    EXPECT_TRUE(InterruptBox.visible);
    EXPECT_EQ(InterruptBox.text, "Dráhy mimo limity");
    LoadedJob.ExtentsWcsMax.X = 100;
    MinMaxView(true, true, 0);
    EXPECT_FALSE(InterruptBox.visible);

    // Now the box belongs to an interrupt. The check below passes, as the one before did, yet must
    // neither hide the box nor change its text.
    ShowInterruptBox(true);
    ShowInterruptLabel("Intr: Kryt");
    MinMaxView(false, true, 0);
    EXPECT_TRUE(InterruptBox.visible);
    EXPECT_EQ(InterruptBox.text, "Intr: Kryt");
}

}  // namespace
}  // namespace tolvex
