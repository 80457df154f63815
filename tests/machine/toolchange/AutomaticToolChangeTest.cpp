#include "machine/toolchange/ToolChange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ToolChangeLink.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "machine/io/IpOutputs.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/toolchange/AtcRetryDialogLogic.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagFile.h"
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

// The unit takes the tool out (event 9) or brings it in (event 8), then the
// link fails for the whole of the spindle check after it (event 121 of the
// EMPTY check, 120 of the LOADED check): the check tells nothing of the
// spindle. The change fails, but the records, the program's, the files' and
// the unit's copy, say what the unit did, and nothing says that the spindle
// holds a tool, or holds none, when it was never asked.
TEST_F(AutomaticToolChangeTest, ALinkFailureInTheCheckAfterAStepLeavesTheRecordsAsTheUnitDid) {
    struct Case {
        const char* name;
        int before;   // the tool in the spindle at the start
        int action;   // the step's event
        int checked;  // the check's event the link fails in
        int after;    // in the spindle once the step ran
        int last;
    } cases[] = {
        {"unload of T2", 2, 9, 121, 0, 2},
        {"load of T2", 0, 8, 120, 2, 0},
    };
    Glob.AllowAtcRetry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolvex::SpindleTool.AktTool = c.before;
        tolvex::SpindleTool.LastTool = 0;
        SetToolLengthCorr();
        link.sim.Edit([&](sim::UnitSim&) { spindle->tool = c.before; });
        SaveToolMagStatus(MagazineStateFlags());
        ASSERT_EQ(SavedTool(), c.before);
        magazine = {2};
        toolEvents.clear();
        Log.SysRing().Clear();
        bool cut = false;
        InstallPlcEventRunner([&](int e) {
            if (e == 8 && !magazine.empty()) {
                sim::OfferTool(link.sim, spindle, magazine.front());
                magazine.erase(magazine.begin());
            }
            if (ToolEvent(e)) toolEvents.push_back(e);
            const bool now = e == c.checked && !cut && std::count(toolEvents.begin(), toolEvents.end(), c.action) == 1;
            // Every line lost on the way while the event runs.
            if (now) {
                cut = true;
                for (int i = 0; i < 40; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose});
            }
            const bool passed = ExecPlcEvent(e);
            if (now) link.sim.ClearFaults();
            return passed;
        });
        AcceptingOperator accepting;
        OperatorScope scope(accepting);
        Halted = HaltRequest = false;

        EXPECT_FALSE(AutomaticToolChange(c.before == 2 ? 1 : 2));

        ASSERT_TRUE(cut);
        ASSERT_EQ(SpindleTool(), c.after) << "the unit ran the step";
        EXPECT_EQ(tolvex::SpindleTool.AktTool, c.after);
        EXPECT_EQ(tolvex::SpindleTool.LastTool, c.last);
        EXPECT_EQ(tolvex::SpindleTool.ToolLengthCorr, c.after == 2 ? 2.5L : 0);
        EXPECT_EQ(SavedTool(), c.after);
        RToolMagStatus f1, f2, f3;
        ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
        EXPECT_EQ(f1.AktTool, c.after);
        for (const std::string& text : accepting.texts) {
            EXPECT_EQ(text.find(Msg(192)), std::string::npos) << text;
            EXPECT_EQ(text.find(Msg(194)), std::string::npos) << text;
        }
        EXPECT_TRUE(LoggedWith(c.before == 2 ? "Err:Tool T2 unload (auto) FAILED" : "Err:Tool T2 load (auto) FAILED"));
        EXPECT_EQ(UnitOutputs(), 0xFF);
        EXPECT_TRUE(AxesStand());
    }
}

// A busy answer is the unit's "not now": it took nothing. One placed on
// each command a change sends (the PLC's unit query, input reads and
// outputs, the feed override, the interrupt masks, the magazine state's
// copies in the unit and their check), in turn, is asked again, and the
// change completes as without it, each command taking effect as often.
TEST_F(AutomaticToolChangeTest, OneBusyAnswerOnAnyCommandOfTheChangeIsAskedAgain) {
    const auto change = [this] {
        tolvex::SpindleTool.AktTool = 1;
        tolvex::SpindleTool.LastTool = 0;
        SetToolLengthCorr();
        link.sim.Edit([this](sim::UnitSim&) {
            spindle->tool = 1;
            spindle->dropped.clear();
        });
        magazine = {2};
        // The unit's copies carry the same write indexes in every run.
        Glob.RVymenaNastroje.WIndex = 10;
        SaveToolMagStatus(MagazineStateFlags());
        link.sim.ClearLog();
        Halted = HaltRequest = false;
        return AutomaticToolChange(2);
    };
    // What took effect, the input reads aside (a wait reads as often as its
    // time lets it).
    const auto effects = [this] {
        std::map<std::string, int> counts = link.sim.ExecutionCounts();
        std::erase_if(counts, [](const auto& c) { return c.first.rfind("0I", 0) == 0; });
        return counts;
    };
    ASSERT_TRUE(change());
    const std::map<std::string, int> clean = effects();
    std::vector<std::string> commands;
    for (const std::string& line : link.sim.Received()) {
        const std::string command = line.substr(line.rfind('!', 0) == 0 ? 1 : 0);
        if (command.size() > 1 && command[1] != '>' &&
            std::find(commands.begin(), commands.end(), command) == commands.end())
            commands.push_back(command);
    }
    ASSERT_GT(commands.size(), 10u);
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        sim::Fault busy;
        busy.kind = sim::Fault::Busy;
        busy.match = command;
        bool placed = false;
        // The change's own save before it goes first: the busy answer waits
        // for the change's first line of this command.
        InstallPlcEventRunner([&](int e) {
            if (!placed) {
                placed = true;
                link.sim.Inject(busy);
            }
            if (e == 8 && !magazine.empty()) {
                sim::OfferTool(link.sim, spindle, magazine.front());
                magazine.erase(magazine.begin());
            }
            return ExecPlcEvent(e);
        });

        EXPECT_TRUE(change());

        EXPECT_EQ(link.sim.Injected().size(), 1u) << "the busy answer met its command";
        link.sim.ClearFaults();
        EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
        EXPECT_EQ(SpindleTool(), 2);
        EXPECT_EQ(SavedTool(), 2);
        EXPECT_TRUE(MagStatusOk);
        EXPECT_EQ(effects(), clean);
        EXPECT_TRUE(op.Done());
    }
}

}  // namespace
}  // namespace tolvex::test
