/*
 * Exercises the logic behind the interrupt dialog without its form. Clicks go to IntrButtonClick,
 * which runs the button's PLC event and tells whether the dialog closes; the machine's own buttons
 * are polled by IntrSwitchTick, which returns the dialog button they stand for or 0.
 * IntrDialogFormShow does the opening and can refuse it. These routines share global state such as
 * the choice, the highlight, the timer flag and the button lamps, so the tests set what they
 * depend on first. The PLC is a recording function, the operator is scripted and the main unit is
 * simulated.
 */
#include "mainwindow/interrupt/IntrDialogActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "comm/SimLink.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/program/NcProgram.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/io/MachineButtons.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/NoisyInputs.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

// The dialog's buttons with a PLC whose events are recorded and fail on
// demand; the machine's buttons all lit before each click.
class IntrDialogButtons : public testing::Test {
protected:
    // The installed function holds a pointer to this fixture, so TearDown has to remove it before
    // the fixture is gone.
    void SetUp() override {
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            // The countdown moves only when the failing event runs. With failures at 1, the first
            // run compares 1 <= 0 and fails, the next compares 0 <= 0 and succeeds; other events
            // succeed at once.
            return event != failing || failures-- <= 0;
        });
        for (MachineButton b : {MachineButton::Start, MachineButton::Stop, MachineButton::Reference,
                                MachineButton::ToolClamp})
            SetButtonState(b, true);
    }
    void TearDown() override {
        InstallPlcEventRunner(nullptr);
        InstallIntrSettingsVisit(nullptr);
    }
    static bool On(MachineButton b) { return ButtonState(b) != 0; }
    // A PLC configuration that stops the machine on a failed event, whose
    // event `event` offers the retry dialog.
    void PlcWithRetry(int event) {
        RPlc.PlcErrStopMach = 1;
        RPlc.PlcCfgName = "Stroj.plc";
        PlcCfgOk = 1;
        // Events are used directly as indexes, so the lists must reach past the highest one asked
        // for, such as 170.
        RPlc.EventProps.resize(200);
        RPlc.EventNames.resize(200);
        RPlc.EventProps[static_cast<size_t>(event)].Retry = 1;
        RPlc.EventProps[static_cast<size_t>(event)].Ignore = 1;
    }

    test::ScriptedOperator op;
    OperatorScope scope{op};
    std::vector<int> events;
    int failing = 0;
    int failures = 0;
};

TEST_F(IntrDialogButtons, EachButtonRunsItsEventSetsTheChoiceAndDarkensTheMainButtons) {
    struct Case {
        int button;
        int event;
        int choice;
        bool stopStaysOn;
    };
    const Case cases[] = {
        {IntrBtnExit, 167, IntrStop, false},         {IntrBtnPark, 168, IntrPark, true},
        {IntrBtnReference, 169, IntrReference, true}, {IntrBtnCont, 170, IntrContinue, true},
        {IntrBtnNewGlobZ, 172, IntrNewGlobZ, true},   {IntrBtnMerPevnySens, 173, IntrMeasureFixed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Called again by hand because the click of the case before has darkened the lamps.
        SetUp();
        events.clear();
        // A value that no case expects, so the choice must come from the click itself.
        IntrDialogChoice = 99;
        IntrSwitchTimerOn = true;
        EXPECT_EQ(IntrButtonClick(c.button), IntrClickResult::Closes);
        ASSERT_FALSE(events.empty());
        // Only the first event is compared; a click may run further events after its own.
        EXPECT_EQ(events.front(), c.event);
        EXPECT_EQ(IntrDialogChoice, c.choice);
        EXPECT_EQ(IntrHighlighted, c.button);
        EXPECT_FALSE(On(MachineButton::Start));
        EXPECT_FALSE(On(MachineButton::Reference));
        EXPECT_FALSE(On(MachineButton::ToolClamp));
        // Exit is the one button here that darkens Stop as well; the others leave it lit.
        EXPECT_EQ(On(MachineButton::Stop), c.stopStaysOn);
        EXPECT_FALSE(IntrSwitchTimerOn);
    }
}

TEST_F(IntrDialogButtons, AFailedEventKeepsTheDialogOpenUnlessIgnoredOrRetriedWell) {
    struct Case {
        const char* name;
        bool configured;
        std::vector<int> answers;  // the retry dialog's, in order
        IntrClickResult result;
        int runs;  // how often event 170 ran
        bool halted;
    };
    // Event 170 fails once in each case. Retry runs it a second time, which succeeds, so it counts
    // 2 runs and closes. End stays open and asks for a halt. Without a PLC file name no retry
    // dialog is scripted, and the dialog stays open without a halt.
    const Case cases[] = {
        {"end", true, {static_cast<int>(OutRetryChoice::End)}, IntrClickResult::StaysOpen, 1, true},
        {"ignore", true, {static_cast<int>(OutRetryChoice::Ignore)}, IntrClickResult::Closes, 1, false},
        {"retry", true, {static_cast<int>(OutRetryChoice::Retry)}, IntrClickResult::Closes, 2, false},
        {"no PLC file", false, {}, IntrClickResult::StaysOpen, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HaltRequest = false;
        events.clear();
        // The record is cleared before PlcWithRetry fills it, and the name is removed only after
        // that, so each case starts from the same configuration.
        RPlc = TRPlc{};
        PlcCfgOk = 0;
        PlcWithRetry(170);
        if (!c.configured) RPlc.PlcCfgName.clear();
        failing = 170;
        failures = 1;
        // Queued before the click, because the retry dialog is asked while IntrButtonClick is
        // still running.
        for (int a : c.answers) op.Then(a, {}, OutRetryDialogName);
        IntrSwitchTimerOn = true;
        EXPECT_EQ(IntrButtonClick(IntrBtnCont), c.result);
        int runs = 0;
        // Counts event 170 alone, as other events may be recorded alongside it.
        for (int e : events) runs += e == 170;
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(HaltRequest, c.halted);
        // Still open: the operator may choose again, the machine's buttons too.
        if (c.result == IntrClickResult::StaysOpen) { EXPECT_TRUE(IntrSwitchTimerOn); }
        EXPECT_TRUE(op.Done());
    }
}

TEST_F(IntrDialogButtons, TheDiagnosticVisitReturnsWithTheMainButtonsAsTheyWere) {
    // One lamp is dark beforehand, which tells restoring the earlier states apart from simply
    // lighting all of them again.
    SetButtonState(MachineButton::Reference, false);
    UiMode = 5;
    IntrDialogChoice = IntrPark;
    IntrHighlighted = IntrBtnExit;
    int visitedPage = -1;
    std::vector<std::string> disabled;
    bool darkDuringVisit = false;
    // Runs in the middle of the click, so it sees the lamps and the timer flag as they are during
    // the visit. It also changes UiMode to 7, which the click must put back to 5.
    InstallIntrSettingsVisit([&](int page, const std::vector<std::string>& names) {
        visitedPage = page;
        disabled = names;
        darkDuringVisit = !On(MachineButton::Start) && !On(MachineButton::Stop) && !On(MachineButton::ToolClamp) &&
                          !IntrSwitchTimerOn;
        UiMode = 7;
    });
    EXPECT_EQ(IntrButtonClick(IntrBtnDiag), IntrClickResult::StaysOpen);
    EXPECT_EQ(events, std::vector<int>{171});
    EXPECT_EQ(visitedPage, 2);
    EXPECT_EQ(disabled, IntrDiagDisabled());
    EXPECT_TRUE(darkDuringVisit);
    EXPECT_EQ(UiMode, 5);
    EXPECT_EQ(IntrDialogChoice, IntrPark) << "Diag leaves the choice";
    EXPECT_EQ(IntrHighlighted, IntrBtnDiag);
    EXPECT_TRUE(On(MachineButton::Stop));
    EXPECT_TRUE(On(MachineButton::ToolClamp));
    EXPECT_FALSE(On(MachineButton::Reference)) << "a button dark before stays dark";
    EXPECT_TRUE(IntrSwitchTimerOn);
}

TEST(IntrDialogKeys, ArrowsWrapAndEnterNeedsAnOfferedLabel) {
    IntrDialogCreate();
    EXPECT_EQ(IntrHighlighted, IntrBtnCont);
    EXPECT_EQ(IntrPrevHighlighted, IntrBtnReference);
    struct Step {
        int key;
        int highlighted;
    };
    // Each step gives a key and the highlight expected after it. Going down from 7 wraps to 1,
    // going up from 1 wraps to 7, and key 0 leaves the highlight where it is.
    const Step steps[] = {{1, 5}, {1, 6}, {1, 7}, {1, 1}, {-1, 7}, {-1, 6}, {0, 6}};
    for (const Step& s : steps) {
        IntrKeyDown(s.key);
        EXPECT_EQ(IntrHighlighted, s.highlighted);
        EXPECT_EQ(IntrPrevHighlighted, IntrHighlighted);
    }
    // NewGlobZ highlighted.
    EXPECT_EQ(IntrEnterButton({"LabExit", "LabReference", "LabDiag"}), 0);
    // The highlight has not moved since the call above; only the list of offered labels differs,
    // and now Enter returns the button.
    EXPECT_EQ(IntrEnterButton({"LabExit", "LabNewGlobZ"}), IntrBtnNewGlobZ);
}

TEST(IntrDialogSensors, StoredCoordinatesOnUsedAxesElseTheMeasuredPosition) {
    CurPosMm = {1.5L, -20.25L, 3, 0};
    TRSens& movable = Glob.RSens[SensMovable];
    movable.Start = {100, 200, -12.3456L, 0};
    // The movable sensor uses axes 0 and 2, so those show its stored 100 and -12.3456, the latter
    // rounded to -12.346. Axis 1 is unused and shows the measured -20.250 instead of the stored
    // 200.
    movable.UseAxis = {1, 0, 1, 0};
    TRSens& fixed = Glob.RSens[SensFixed];
    fixed.Start = {7, 8, 9, 0};
    // With no axis used, the stored 7, 8 and 9 must not appear; the measured 1.500 and 3.000 do.
    fixed.UseAxis = {0, 0, 0, 0};
    const IntrSensorTexts t = IntrSensorPositions();
    EXPECT_EQ(t.movable[0], " 100.000");
    EXPECT_EQ(t.movable[1], " -20.250");
    EXPECT_EQ(t.movable[2], " -12.346");
    EXPECT_EQ(t.fixed[0], "   1.500");
    EXPECT_EQ(t.fixed[2], "   3.000");
}

// Bit masks matching the input numbers 5 and 6 configured in SetUp, so start is 0x20 and stop is
// 0x40.
constexpr uint16_t kStart = 1u << 5;
constexpr uint16_t kStop = 1u << 6;

// The machine's buttons on inputs 5 (cycle start) and 6 (stop) of the
// simulated main unit, read through the real link.
class IntrDialogMachineButtons : public testing::Test {
protected:
    void SetUp() override {
        sim::BuildMachine(link.sim, sim::MachineSpec{});
        ASSERT_TRUE(link.OpenOver("tcp"));
        LinkOpen = true;
        // With both bits in the level mask, a set bit counts as a pressed button in these tests.
        Glob.InputLevelMaskIp1 = kStart | kStop;
        Glob.ErrorSleep = 0;
        Glob.InputStart = 1;
        Glob.InStartNum = 5;
        Glob.InStartAdr = 0;
        Glob.InputStop = 1;
        Glob.InStopNum = 6;
        Glob.InStopAdr = 0;
        // Taking the log's size to 0 and back starts it empty; the check that no opening was
        // logged depends on that.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
    }
    test::SimLink link;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(IntrDialogMachineButtons, CycleStartAnswersContinueOnlyOnItsRelease) {
    IntrSwitchTimerOn = false;
    // The button is held down here, so the 0 comes from the timer flag and not from an idle input.
    sim::SetInputs(link.sim, '0', kStart);
    EXPECT_EQ(IntrSwitchTick(), 0) << "the timer is off";

    IntrSwitchTimerOn = true;
    sim::SetInputs(link.sim, '0', 0);
    EXPECT_EQ(IntrSwitchTick(), 0);
    EXPECT_TRUE(IntrSwitchTimerOn);

    // Held for the first readings, then released.
    sim::NoisyInputs(link.sim, '0', {kStart, kStart, kStart, 0});
    EXPECT_EQ(IntrSwitchTick(), IntrBtnCont);
    EXPECT_FALSE(IntrSwitchTimerOn) << "off from the press on";
    EXPECT_FALSE(IntrSwitchBusy);
    EXPECT_FALSE(Halted);

    IntrSwitchTimerOn = true;
    // The stop button follows the same path but answers Park.
    sim::NoisyInputs(link.sim, '0', {kStop, kStop, 0});
    EXPECT_EQ(IntrSwitchTick(), IntrBtnPark);
}

// An NC program was interrupted: Continue is offered, so the start lamp
// lights with its PLC event although no drawing is loaded.
TEST_F(IntrDialogMachineButtons, ContinueLightsTheStartLampForAnNcProgram) {
    std::vector<int> events;
    InstallPlcEventRunner([&events](int e) {
        events.push_back(e);
        return true;
    });
    // A loaded program line together with the two flags below makes the start possible without a
    // drawing.
    NcLineList.Clear();
    NcLineList.Append("G1 X1.0");
    LoadedJob.MinMaxOk = 1;
    MagStatusOk = 1;
    // Dark before the opening, so a lit lamp afterwards is the opening's doing.
    SetButtonState(MachineButton::Start, false);
    sim::SetInputs(link.sim, '0', 0);
    EXPECT_TRUE(IntrDialogFormShow(true, false));
    EXPECT_EQ(ButtonState(MachineButton::Start), 1);
    EXPECT_NE(std::find(events.begin(), events.end(), 122), events.end());
    // This fixture has no TearDown of its own, and the runner refers to the local event list, so
    // it is removed here along with the program line.
    InstallPlcEventRunner(nullptr);
    NcLineList.Clear();
    SetButtonState(MachineButton::Start, false);
}

TEST_F(IntrDialogMachineButtons, AStuckStopButtonHoldsTheOpeningBehindAWarning) {
    // Stop reads as pressed three times and then as released. The opening waits through those
    // readings and goes on after the last.
    sim::NoisyInputs(link.sim, '0', {kStop, kStop, kStop, 0});
    EXPECT_TRUE(IntrDialogFormShow(false, true));
    EXPECT_TRUE(test::Logged("Err:StopBtnStuck"));
    bool warned = false;
    for (const auto& s : op.shown)
        if (s.target == "TMessageDialog" && s.text.find(Msg(110)) != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
    // Opening sets the choice to Park, so that is the answer until a button changes it.
    EXPECT_EQ(IntrDialogChoice, IntrPark);
    EXPECT_TRUE(IntrSwitchTimerOn);
    EXPECT_TRUE(test::Logged("Sys:IntrDg Open"));
    // The warning must be gone once the button is released, without the operator taking it.
    EXPECT_FALSE(MessageDialogOpen);
}

TEST_F(IntrDialogMachineButtons, AFailedReadingEndsTheStuckStopWaitAndTheOpening) {
    sim::SetInputs(link.sim, '0', kStop);
    link.sim.Edit([](sim::UnitSim& s) {
        // The first reading gives 40, the stop bit in hexadecimal, so the wait for the release
        // begins. Each later reading is an error, which the counter kept inside the lambda brings
        // about.
        s.Main().On("I1", [n = 0](sim::Unit&, const std::string&) mutable {
            return ++n == 1 ? sim::Reply::Ok("40") : sim::Reply::Error(3);
        });
    });
    op.Then(MrOk, {}, MsgDialogName);  // the link's final failure
    // The opening gives up instead of waiting for a release it can no longer read: it returns
    // false, the machine is halted and the button timer stays off.
    EXPECT_FALSE(IntrDialogFormShow(true, true));
    EXPECT_TRUE(Halted);
    EXPECT_FALSE(IntrSwitchTimerOn);
    EXPECT_FALSE(test::Logged("Sys:IntrDg Open"));
}

}  // namespace
}  // namespace tolvex
