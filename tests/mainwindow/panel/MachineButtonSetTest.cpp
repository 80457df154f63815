#include "mainwindow/panel/MachineButtonSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"
#include "machine/PlcSeam.h"
#include "mainwindow/joblist/JobList.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

// Every machine button configured; the PLC events that ran are recorded.
class MachineButtonSetTest : public testing::Test {
protected:
    void SetUp() override {
        Glob.InputStart = Glob.InputStop = Glob.InputCover = Glob.InputKey = Glob.InputRunRef = Glob.InputTClamp = 1;
        Glob.InputUsrPlc.fill(0);
        Glob.InputUsrPlc[2] = 1;
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return true;
        });
    }
    void TearDown() override {
        InstallPlcEventRunner(nullptr);
        InstallStartButtonChecks({});
        ViewList = {};
        NcLineList.Clear();
    }
    // A job in memory whose extents and magazine state agree.
    void JobReady() {
        ViewList.Head = ViewList.Tail = &entity_;
        NcLineList.Append("G0 X0");
        LoadedJob.MinMaxOk = 1;
        MagStatusOk = 1;
    }

    std::vector<int> events;

private:
    EntityRecord entity_;
};

TEST_F(MachineButtonSetTest, TheStartButtonNeedsAJobAndEveryCheckToAgree) {
    struct Case {
        const char* name;
        void (*spoil)();
    } cases[] = {
        {"magazine state disagrees", [] { MagStatusOk = 0; }},
        {"extents outside the travel", [] { LoadedJob.MinMaxOk = 0; }},
        {"no NC program", [] { NcLineList.Clear(); }},
        {"machine lock closed", [] { InstallStartButtonChecks({.machineLockOpen = [] { return false; }}); }},
        {"the key forbids it", [] { InstallStartButtonChecks({.keyAllows = [] { return false; }}); }},
    };
    for (const Case& c : cases) {
        JobReady();
        c.spoil();
        EXPECT_FALSE(StartBtnEnab()) << c.name;
        EXPECT_EQ(ButtonState(MachineButton::Start), 0) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
        InstallStartButtonChecks({});
        NcLineList.Clear();
    }
    JobReady();
    EXPECT_TRUE(StartBtnEnab());
    EXPECT_TRUE(StartBtnEnab()) << "enabled already: no second event";
    EXPECT_EQ(events, std::vector<int>{122});
}

// A start is possible with an NC program and no drawing, and with an active
// job list that has nothing loaded yet: the lamp and its event follow.
TEST_F(MachineButtonSetTest, TheStartButtonLightsForAnNcProgramAndForAJobList) {
    JobReady();
    ViewList = {};
    EXPECT_TRUE(StartBtnEnab()) << "an NC program";
    EXPECT_EQ(events, std::vector<int>{122});
    StartBtnDisab();
    events.clear();

    NcLineList.Clear();
    EXPECT_FALSE(StartBtnEnab()) << "nothing to run";
    RJobList.Active = true;
    RJobList.JobCount = 1;
    EXPECT_TRUE(StartBtnEnab()) << "a job list";
    EXPECT_EQ(events, std::vector<int>{122});
    RJobList.Active = false;
    RJobList.JobCount = 0;
    SetButtonState(MachineButton::Start, false);
}

// A drawing's load writes its program to the check file without holding it:
// the lamp lights for the drawing whose load generated one, and not for a
// drawing that has none (the operator screen's) or after it is gone.
TEST_F(MachineButtonSetTest, TheStartButtonLightsForADrawingsProgramNotHeld) {
    JobReady();
    NcLineList.Clear();
    EntityRecord drawing;
    DrawingList.Head = DrawingList.Tail = &drawing;
    LoadedJob.DrawingProgramLines = 12;
    EXPECT_TRUE(StartBtnEnab()) << "the drawing's program";
    StartBtnDisab();
    LoadedJob.DrawingProgramLines = 0;
    EXPECT_FALSE(StartBtnEnab()) << "a drawing without a program";
    LoadedJob.DrawingProgramLines = 12;
    DrawingList = {};
    EXPECT_FALSE(StartBtnEnab()) << "the drawing is gone";
    LoadedJob.DrawingProgramLines = 0;
    SetButtonState(MachineButton::Start, false);
}

// Disabling goes start, stop, reference, tool clamp, user buttons, cover,
// key; the restore takes the start by its own conditions, then the rest as
// saved, in its own order.
TEST_F(MachineButtonSetTest, SaveDisableAndRestoreKeepTheirOrders) {
    StopBtnEnab();
    RefBtnEnab();
    CoverTestEnab();
    KeyTestEnab();
    UsrPlcBtnEnab(2);
    TClampBtnEnab();
    SetButtonState(MachineButton::Start, true);
    events.clear();

    CtrlBtnSave();
    CtrlBtnDisab();
    EXPECT_EQ(events, (std::vector<int>{123, 125, 133, 131, 136, 129, 127}));
    events.clear();

    CtrlBtnRestore();
    // No job: the start stays dark although it was saved lit.
    EXPECT_EQ(events, (std::vector<int>{124, 132, 128, 126, 135, 130}));
    EXPECT_EQ(ButtonState(MachineButton::Start), 0);
    EXPECT_TRUE(UsrPlcBtnEnabled(2));
}

TEST_F(MachineButtonSetTest, ARestoreWithoutASaveDisablesAndTheEndOfTheStartUpLightsItsThree) {
    StopBtnEnab();
    events.clear();
    CtrlBtnRestore();
    EXPECT_EQ(events, std::vector<int>{125});
    events.clear();
    JobReady();
    BtnEnab();
    EXPECT_EQ(events, (std::vector<int>{132, 126, 122}));
}

}  // namespace
}  // namespace tolvex
