#include "machine/toolchange/ToolChange.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ToolChangeLink.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/io/IpOutputs.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/toolchange/AtcRetryDialogLogic.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "tools/SpindleTool.h"
#include "base/runstate/MagazineState.h"

namespace tolvex::test {
namespace {

using Events = std::vector<int>;

// The automatic change end to end: the real PLC runs the magazine's events
// against the simulated spindle, whose clamp and tool sensor answer them.
using AutomaticToolChangeTest = ToolChangeLinkTest;

// An empty spindle: no check and no unload, straight to the magazine's
// opening, the load between the two spindle checks and the closing.
TEST_F(AutomaticToolChangeTest, EmptySpindleGoesStraightToTheLoad) {
    tolvex::SpindleTool.AktTool = 0;
    link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 0; });
    magazine = {2};

    EXPECT_TRUE(AutomaticToolChange(2));

    EXPECT_EQ(toolEvents, (Events{4, 121, 120, 8, 120, 121, 5}));
    EXPECT_FALSE(Logged("Sys:Atc Unload"));
    EXPECT_TRUE(Logged("Sys:Tool T2 load (auto) OK"));
    EXPECT_TRUE(Logged("Sys:Automatic ToolChange End"));
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 0);
    EXPECT_EQ(tolvex::SpindleTool.ToolLengthCorr, 2.5L);
    EXPECT_EQ(SpindleTool(), 2);
    EXPECT_EQ(SavedTool(), 2);
    EXPECT_EQ(UnitOutputs(), 0xFF);  // clamp closed, magazine closed
    EXPECT_EQ(Rstatistic.AtcCnt, 1);
}

// From a magazine tool to a manual tool: the magazine opens before the
// unload and closes right after it; the operator then inserts the manual
// tool at the work point (the clamp released with the machine's button),
// and no closing event follows at the end.
TEST_F(AutomaticToolChangeTest, MagazineToolToManualTool) {
    op.onAsk = [this](const Question& q) {
        if (q.dialog != MsgDialogName) return;
        SetTClampOn();
        sim::OfferTool(link.sim, spindle, 7);
    };
    op.Then(MrOk, {}, MsgDialogName);

    EXPECT_TRUE(AutomaticToolChange(7));

    EXPECT_EQ(toolEvents, (Events{4, 120, 121, 9, 121, 120, 5, 121, 120, 120, 121}));
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(114) + "7"});
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 7);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 1);
    EXPECT_EQ(SpindleTool(), 7);
    EXPECT_EQ(sim::SpindleOf(link.sim, spindle).dropped, (std::vector<int>{1}));
    EXPECT_EQ(Rstatistic.Tools[1].UnloadCnt, 1);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    // At the work point, standing.
    EXPECT_EQ(SimPosition().X, 5000);
    EXPECT_EQ(SimPosition().Y, 2000);
    EXPECT_TRUE(AxesStand());
}

// A refused event 9 with the retry dialog: Retry runs 9 again without the
// LOADED check before it; Ignore goes on to the EMPTY check.
TEST_F(AutomaticToolChangeTest, RetryOfAFailedUnloadEvent) {
    Props(9, true, true);
    magazine = {2};
    struct Case {
        int answer;
        Events events;
    } cases[] = {
        {static_cast<int>(OutRetryChoice::Retry), {4, 120, 121, 9, 9, 121, 120, 121, 120, 8, 120, 121, 5}},
        {static_cast<int>(OutRetryChoice::Ignore), {4, 120, 121, 9, 121, 120, 121, 120, 8, 120, 121, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        toolEvents.clear();
        tolvex::SpindleTool.AktTool = 1;
        magazine = {2};
        link.sim.Edit([this](sim::UnitSim&) {
            spindle->tool = 1;
            spindle->dropped.clear();
        });
        // The first opening of the clamp is refused: the tool stays in.
        RefuseOutputOnce("9F");
        if (c.answer == static_cast<int>(OutRetryChoice::Ignore)) {
            // Ignored, the tool must still come out: the operator takes it.
            op.onAsk = [this](const Question& q) {
                if (q.dialog == OutRetryDialogName) link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 0; });
            };
        }
        op.Then(MrOk, {}, MsgDialogName).Then(c.answer, {}, OutRetryDialogName);

        EXPECT_TRUE(AutomaticToolChange(2));

        EXPECT_EQ(toolEvents, c.events);
        ASSERT_FALSE(op.TextsOf(MsgDialogName).empty());
        EXPECT_EQ(op.TextsOf(MsgDialogName).back(), Msg(24) + "1 " + Msg(115));
        EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
        EXPECT_EQ(SpindleTool(), 2);
        EXPECT_EQ(UnitOutputs(), 0xFF);
        op.onAsk = nullptr;
    }
}

// A load that fails for good (the magazine brings nothing): the spindle is
// empty in the records too, LastTool names the unloaded tool, the state
// saved after the unload stays, nothing is left on and the axes stand;
// without the ATC retry the change ends with (err2) and the halt request.
TEST_F(AutomaticToolChangeTest, FailedLoadLeavesAnEmptySpindle) {
    Glob.AllowAtcRetry = 0;
    op.Then(MrOk, {}, MsgDialogName);  // the LOADED check after the load

    EXPECT_FALSE(AutomaticToolChange(2));

    EXPECT_EQ(tolvex::SpindleTool.AktTool, 0);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 1);
    EXPECT_EQ(tolvex::SpindleTool.ToolLengthCorr, 0);
    EXPECT_EQ(SavedTool(), 0);
    EXPECT_TRUE(MagStatusOk);
    EXPECT_EQ(SpindleTool(), 0);
    EXPECT_TRUE(Logged("Err:Spindle LOADED check FAILED"));
    EXPECT_TRUE(Logged("Err:Tool T2 load (auto) FAILED"));
    EXPECT_TRUE(Logged("Sys:Automatic ToolChange End (err2)"));
    EXPECT_TRUE(Logged("Sys:Flag HALT"));
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(toolEvents.back(), 5);  // the magazine closed on the way out
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_TRUE(AxesStand());
}

// The unit refuses closing the clamp in the middle of the unload: the step
// fails and restores the tool fields, the clamp is closed on the way out,
// the magazine closes, nothing stays on, the axes stand, and the saved state
// still names the tool the records name.
TEST_F(AutomaticToolChangeTest, RefusedAnswerMidChange) {
    Glob.AllowAtcRetry = 0;
    RefuseOutputOnce("BF", 1);  // taken when event 4 opened the magazine
    op.Then(MrOk, {}, MsgDialogName);  // event 9 failed

    EXPECT_FALSE(AutomaticToolChange(2));

    EXPECT_EQ(tolvex::SpindleTool.AktTool, 1);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 0);
    EXPECT_EQ(tolvex::SpindleTool.ToolLengthCorr, 1.5L);
    EXPECT_EQ(SavedTool(), 1);
    EXPECT_TRUE(Logged("Err:Tool T1 unload (auto) FAILED"));
    EXPECT_TRUE(Logged("Sys:Automatic ToolChange End (err2)"));
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_FALSE(OutputStates.ToolReleased[0]);
    EXPECT_FALSE(OutputStates.TCoverOn[0]);
    EXPECT_TRUE(AxesStand());
}

// The unit refuses the magazine state's copy in the middle of the change
// (after the unload's save, or after the load's): the change ends with
// (err4) and the halt, and the magazine that its event 4 opened closes on
// the way out, the clamp closed, the axes standing.
TEST_F(AutomaticToolChangeTest, AFailedStateSaveClosesTheMagazine) {
    struct Case {
        const char* name;
        int writesTaken;  // unit writes of the state taken before the refusals
        int spindleAfter;
    } cases[] = {{"after the unload", 0, 0}, {"after the load", 2, 2}};
    const sim::Command write = MainCommand("EW");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&](sim::UnitSim& s) { s.Main().On("EW", write); });
        tolvex::SpindleTool.AktTool = 1;
        tolvex::SpindleTool.LastTool = 0;
        link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 1; });
        SaveToolMagStatus({Halted, HaltRequest});
        ASSERT_TRUE(MagStatusOk);
        magazine = {2};
        toolEvents.clear();
        Log.SysRing().Clear();
        Halted = HaltRequest = false;
        auto taken = std::make_shared<int>(0);
        link.sim.Edit([&](sim::UnitSim& s) {
            s.Main().On("EW", [write, taken, limit = c.writesTaken](sim::Unit& unit, const std::string& args) {
                if ((*taken)++ < limit) return write(unit, args);
                return sim::Reply::Error(5);
            });
        });
        AcceptingOperator accepting;
        OperatorScope scope(accepting);

        EXPECT_FALSE(AutomaticToolChange(2));

        EXPECT_TRUE(Logged("Sys:Automatic ToolChange End (err4)"));
        EXPECT_FALSE(MagStatusOk);
        EXPECT_TRUE(Halted);
        EXPECT_TRUE(HaltRequest);
        EXPECT_EQ(SpindleTool(), c.spindleAfter);
        EXPECT_EQ(toolEvents.back(), 5) << "the magazine closed on the way out";
        EXPECT_EQ(UnitOutputs(), 0xFF);
        EXPECT_FALSE(OutputStates.TCoverOn[0]);
        EXPECT_FALSE(OutputStates.ToolReleased[0]);
        EXPECT_TRUE(AxesStand());
    }
}

// With the ATC retry: the dialog shows the lamps; Retry resumes at the
// failed load (the magazine brings the tool this time); a dialog closed by
// its window counts as Retry.
TEST_F(AutomaticToolChangeTest, AtcRetryResumesAtTheLoad) {
    Glob.AllowAtcRetry = 1;
    op.onAsk = [this](const Question& q) {
        if (q.dialog == AtcRetryDialogName) magazine = {2};
    };
    op.Then(MrOk, {}, MsgDialogName).Then(AtcRetry, {}, AtcRetryDialogName);

    EXPECT_TRUE(AutomaticToolChange(2));

    EXPECT_EQ(AtcRetryView.value[AtcPhUnload], "OK!");
    EXPECT_EQ(AtcRetryView.value[AtcPhLoad], "CHYBA");
    EXPECT_EQ(AtcRetryView.brush[AtcPhLoad], "red");
    EXPECT_EQ(AtcRetryView.unloadInfo, "Vrácení T1");
    EXPECT_EQ(AtcRetryView.loadInfo, "Vyzvednutí T2");
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 1);
    EXPECT_EQ(SpindleTool(), 2);
    EXPECT_EQ(SavedTool(), 2);
    // The retry ran the load only: one unload. The failed load closed the
    // magazine before the question; the retried load opens it again first
    // and closes it after.
    EXPECT_EQ(std::count(toolEvents.begin(), toolEvents.end(), 9), 1);
    const auto asked = std::find(toolEvents.begin(), toolEvents.end(), 174);
    ASSERT_NE(asked, toolEvents.end());
    EXPECT_EQ(*(asked - 1), 5);
    EXPECT_EQ(Events(asked + 1, toolEvents.end()), (Events{4, 121, 120, 8, 120, 121, 5}));
    EXPECT_EQ(std::count(toolEvents.begin(), toolEvents.end(), 174), 1);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_FALSE(HaltRequest);
}

// End without PLC from the ATC dialog: FALSE with (err2), nothing more runs.
TEST_F(AutomaticToolChangeTest, AtcEndWithoutPlc) {
    Glob.AllowAtcRetry = 1;
    op.Then(MrOk, {}, MsgDialogName).Then(AtcEndNoPlc, {}, AtcRetryDialogName);

    EXPECT_FALSE(AutomaticToolChange(2));

    EXPECT_TRUE(Logged("Sys:Automatic ToolChange End (err2)"));
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 0);
    EXPECT_EQ(UnitOutputs(), 0xFF);
}

}  // namespace
}  // namespace tolvex::test
