#include "machine/toolmanager/ToolManagerActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/io/IpOutputs.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/Overrides.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/sequences/ToolMeasure.h"
#include "machine/toolchange/ToolChangeLink.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "support/LogLines.h"
#include "tools/NewToolDialogLogic.h"
#include "tools/SpindleTool.h"
#include "base/runstate/MagazineState.h"
#include "unitsim/IndepZHead.h"

namespace tolvex::test {
namespace {

using Events = std::vector<int>;
using Texts = std::vector<std::string>;

constexpr int kSensorInput = 15;

// The tool manager's actions against the simulated machine of the tool
// change: T1 and T2 in magazine places 1 and 2 (of 8), T7 a manual tool,
// T1 in the spindle, the magazine's PLC events, the state saved to the
// unit's EEPROM and the files. The operator's hand at the spindle is played
// in the message boxes: "take the tool out" opens the clamp, "put it in"
// opens it and holds the new tool up, "the tool is still released" closes it.
class ToolManagerActionsTest : public ToolChangeLinkTest {
protected:
    void SetUp() override {
        ToolChangeLinkTest::SetUp();
        Glob.RVymenaNastroje.AllowManTools = 1;
        InstallPlcEventRunner([this](int e) {
            if (e == 8 && !magazine.empty()) {
                sim::OfferTool(link.sim, spindle, magazine.front());
                magazine.erase(magazine.begin());
            }
            if (ToolEvent(e) || (e >= 199 && e <= 208)) toolEvents.push_back(e);
            return ExecPlcEvent(e);
        });
        op.onAsk = [this](const Question& q) {
            if (q.dialog != MsgDialogName) return;
            if (q.text.rfind(Msg(119), 0) == 0) SetTClampOn();
            if (q.text.rfind(Msg(114), 0) == 0) {
                SetTClampOn();
                if (handTool != 0) sim::OfferTool(link.sim, spindle, handTool);
            }
            if (q.text == Msg(123)) SetTClampOff();
        };
    }
    void TearDown() override {
        InstallSequenceServices({});
        ToolChangeLinkTest::TearDown();
    }

    // The new-tool dialog's OK: placement "1" magazine or "2" manual.
    static Answer NewToolOk(const std::string& placement, const std::string& pos, const std::string& maxLive = "0",
                            const std::string& note = "") {
        return Answer{NewToolOkResult, {}, {placement, pos, "0", "0", maxLive, "20", "90", "110", "0.1", note}};
    }

    Texts Boxes() const { return op.TextsOf(MsgDialogName); }
    bool AtWorkPoint() { return SimPosition().X == 5000 && SimPosition().Y == 2000 && AxesStand(); }

    int handTool = 0;
};

// A new tool into free place 3 while T1 sits in the spindle: T1 goes back
// to the magazine between events 4 and 5, the new tool is put in by hand at
// the work point and clamped, and the state saved. After a restart the
// state files give the same magazine.
TEST_F(ToolManagerActionsTest, NewMagazineToolAfterUnloadingTheSpindleTool) {
    handTool = 5;
    op.Then(MrOk, "5", SetDialogName)
        .Then(NewToolOk("1", "3", "12.5", "fréza 6"), NewToolDialogName)
        .Then(MrOk, {}, MsgDialogName)   // put T5 in
        .Then(MrOk, {}, MsgDialogName);  // still released: the clamp is closed

    NewToolSequence({0, 3, ""});

    EXPECT_EQ(toolEvents, (Events{201, 4, 120, 121, 9, 121, 120, 5, 120, 121, 202}));
    EXPECT_EQ(Boxes(), (Texts{Msg(114) + "5", Msg(123)}));
    // The dialog was offered the free places with the selected one chosen.
    const Question& dialog = op.questions[1];
    EXPECT_EQ(dialog.items, (Texts{"3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(dialog.value, "0");
    const TRVymenaNastroje& r = Glob.RVymenaNastroje;
    EXPECT_EQ(r.ToolsInMag[3], 5);
    EXPECT_EQ(r.ToolsMaxLive[5], 12.5L);
    EXPECT_EQ(r.ToolsWarnLive[5], 20);
    EXPECT_EQ(r.ToolsFeedOvr[5], 90);
    EXPECT_EQ(r.ToolsSpinOvr[5], 110);
    EXPECT_EQ(r.ToolsNotes[5], "fréza 6");
    EXPECT_EQ(StaticCorrections[5].Second, 0.1L);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 5);
    EXPECT_EQ(SpindleTool(), 5);
    EXPECT_EQ(sim::SpindleOf(link.sim, spindle).dropped, (std::vector<int>{1}));
    EXPECT_EQ(SavedTool(), 5);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_TRUE(AtWorkPoint());
    EXPECT_TRUE(Logged("Sys:New Tool (auto) T5 on pos=3"));
    EXPECT_TRUE(Logged("Usr:New tool End"));
    EXPECT_EQ(Rstatistic.Tools[5].NewToolCnt, 1);
    // The release timer is off again once the tool is in.
    std::string timer;
    for (const auto& s : op.shown)
        if (s.target == "TMainForm.ToolReleaseTimer") timer = s.text;
    EXPECT_EQ(timer, "0");

    const TRVymenaNastroje saved = Glob.RVymenaNastroje;
    Glob.RVymenaNastroje.ToolsInMag = {};
    Glob.RVymenaNastroje.ToolsNotes = {};
    Glob.RVymenaNastroje.ToolsMaxLive = {};
    tolvex::SpindleTool.AktTool = 0;
    ASSERT_TRUE(CheckToolMagStatus(true, {Halted, HaltRequest}));
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag, saved.ToolsInMag);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsNotes, saved.ToolsNotes);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsMaxLive, saved.ToolsMaxLive);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 5);
}

// What the new-tool dialog takes is what the magazine files read back at
// the next start: a life's warning or an override past 32 bits, a number
// that no number holds, or a negative one keeps its default; stored wrapped
// or as no number, it would make the next start refuse the files.
TEST_F(ToolManagerActionsTest, TheNewToolsEntriesReadBackFromTheMagazineFiles) {
    handTool = 5;
    const std::string infinite = "1e4000*1e4000";
    op.Then(MrOk, "5", SetDialogName)
        .Then(Answer{NewToolOkResult,
                     {},
                     {"1", "3", "0", "0", infinite, "3000000000", infinite, "-5", infinite, ""}},
              NewToolDialogName)
        .Then(MrOk, {}, MsgDialogName)   // put T5 in
        .Then(MrOk, {}, MsgDialogName);  // still released: the clamp is closed

    NewToolSequence({0, 3, ""});

    const TRVymenaNastroje& r = Glob.RVymenaNastroje;
    ASSERT_EQ(r.ToolsInMag[3], 5);
    EXPECT_EQ(r.ToolsMaxLive[5], 0);
    EXPECT_EQ(r.ToolsWarnLive[5], 0);
    EXPECT_EQ(r.ToolsFeedOvr[5], 100);
    EXPECT_EQ(r.ToolsSpinOvr[5], 100);
    EXPECT_EQ(StaticCorrections[5].Second, 0);
    const TRVymenaNastroje saved = Glob.RVymenaNastroje;
    Glob.RVymenaNastroje.ToolsInMag = {};
    ASSERT_TRUE(CheckToolMagStatus(true, {Halted, HaltRequest}));
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag, saved.ToolsInMag);
}

// Without the automatic changer every number counts as a magazine tool:
// each new number is refused as existing, and nothing moves.
TEST_F(ToolManagerActionsTest, WithoutTheChangerEveryNumberAlreadyExists) {
    Glob.RVymenaNastroje.AutomatickaVymena = 0;
    for (const char* number : {"9", "33", "64"}) {
        SCOPED_TRACE(number);
        op.questions.clear();
        toolEvents.clear();
        op.Then(MrOk, number, SetDialogName).Then(MrOk, {}, MsgDialogName);

        NewToolSequence({0, 3, ""});

        EXPECT_TRUE(Logged(std::string("Err:Tool T") + number + " already exist"));
        EXPECT_EQ(Boxes(), (Texts{Msg(24) + number + " " + Msg(117)}));
        EXPECT_EQ(toolEvents, (Events{201, 202}));
        EXPECT_EQ(tolvex::SpindleTool.AktTool, 1);
        EXPECT_EQ(SpindleTool(), 1);
    }
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[3], 0);
}

// The hand insertion cancelled after the old tool went back: the spindle
// stays empty, nothing is registered, the start event's retry path is
// taken (Ignore: the number is asked again, and cancelled) and the machine
// is at the work point.
TEST_F(ToolManagerActionsTest, CancelledInsertionLeavesTheSpindleEmpty) {
    Props(201, true, true);
    // The operator opened the clamp before thinking better of it.
    op.Then(MrOk, "5", SetDialogName)
        .Then(NewToolOk("1", "3"), NewToolDialogName)
        .Then(MrClosed, {}, MsgDialogName)
        .Then(static_cast<int>(OutRetryChoice::Ignore), {}, OutRetryDialogName)
        .Then(MrClosed, {}, SetDialogName);

    NewToolSequence({0, 3, ""});

    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(Logged("Usr:T5 manual load canceled by user"));
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 0);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 1);
    EXPECT_EQ(SpindleTool(), 0);
    EXPECT_EQ(SavedTool(), 0);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[3], 0);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[1], 1);
    EXPECT_EQ(UnitOutputs(), 0xFF);  // the clamp was not left open
    EXPECT_TRUE(AtWorkPoint());
    EXPECT_TRUE(Logged("Usr:New tool End"));
}

// Deleting the manual tool of slot 3 of 5 closes the gap.
TEST_F(ToolManagerActionsTest, DeletingAManualToolCompactsTheSlots) {
    Glob.RVymenaNastroje.ToolsMan = {};
    const int tools[] = {7, 11, 12, 13, 14};
    for (int s = 1; s <= 5; ++s) Glob.RVymenaNastroje.ToolsMan[static_cast<size_t>(s)] = tools[s - 1];
    op.Then(MrOk, "12", SetDialogName);

    DeleteToolSequence({12, 0, ""});

    EXPECT_EQ(op.questions[0].value, "12");
    const auto& man = Glob.RVymenaNastroje.ToolsMan;
    EXPECT_EQ((std::vector<int>{man[1], man[2], man[3], man[4], man[5], man[6]}),
              (std::vector<int>{7, 11, 13, 14, 0, 0}));
    EXPECT_TRUE(Logged("Sys:Del Tool in man T12 from pos=3"));
    EXPECT_EQ(toolEvents, (Events{203, 204}));
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 1);
    EXPECT_TRUE(Logged("Usr:Del Tool End"));
}

// Deleting the tool with which the work zero was set: T1 goes back to the
// magazine, T2 is fetched and handed out at the work point, and the first
// remaining tool becomes the zero tool, with the warning.
TEST_F(ToolManagerActionsTest, DeletingTheZeroToolMakesTheFirstToolTheZeroTool) {
    tolvex::SpindleTool.RefTool = 2;
    magazine = {2};
    op.Then(MrOk, "2", SetDialogName)
        .Then(MrOk, {}, MsgDialogName)   // take T2 out
        .Then(MrOk, {}, MsgDialogName);  // the work zero is not valid

    DeleteToolSequence({2, 2, ""});

    EXPECT_EQ(Boxes(), (Texts{Msg(119) + "2", Msg(276) + "\r\n" + Msg(277)}));
    EXPECT_EQ(tolvex::SpindleTool.RefTool, 1);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 0);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[1], 1);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 0);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 2);
    EXPECT_EQ(SpindleTool(), 0);
    EXPECT_EQ(sim::SpindleOf(link.sim, spindle).dropped, (std::vector<int>{1, 2}));
    EXPECT_EQ(SavedTool(), 0);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_TRUE(AtWorkPoint());
    EXPECT_TRUE(Logged("Sys:Del tool in mag T2 from pos=2"));
    EXPECT_TRUE(Logged("Usr:Del Tool End"));
}

// The unit refuses the magazine state's copy while an action has the
// magazine open (event 4): the new tool's action after it unloaded the
// spindle's tool, the spindle tool's measurement with the fixed sensor in
// the magazine before it measures. The action ends at once with its
// "(err)" line, but event 5 closes the magazine on the way out.
TEST_F(ToolManagerActionsTest, AFailedStateSaveClosesTheMagazine) {
    struct Case {
        const char* name;
        std::function<void()> action;
        std::function<void()> answers;
        const char* endLine;
        int boxes;  // the failed save's messages (one more where the unit's tool differs)
    } cases[] = {
        {"new tool", [] { NewToolSequence({0, 3, ""}); },
         [this] { op.Then(MrOk, "5", SetDialogName).Then(NewToolOk("1", "3"), NewToolDialogName); },
         "Usr:New tool End (err)", 5},
        {"measure the spindle tool", [] { MeasureSpindleTool(); }, [] {}, "Usr:Mea Akt tool End", 4},
    };
    Glob.CorrectionUsage = 1;
    Glob.RSens[SensFixed].Use = 1;
    Glob.RSens[SensFixed].InToolMag = 1;
    const sim::Command write = MainCommand("EW");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&](sim::UnitSim& s) { s.Main().On("EW", write); });
        tolvex::SpindleTool.AktTool = 1;
        link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 1; });
        SaveToolMagStatus({Halted, HaltRequest});
        ASSERT_TRUE(MagStatusOk);
        Halted = HaltRequest = false;
        toolEvents.clear();
        Log.SysRing().Clear();
        link.sim.Edit([](sim::UnitSim& s) {
            s.Main().On("EW", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
        c.answers();
        for (int box = 0; box < c.boxes; ++box) op.Then(MrOk, {}, MsgDialogName);

        c.action();

        EXPECT_FALSE(MagStatusOk);
        EXPECT_TRUE(Logged(c.endLine));
        ASSERT_NE(std::find(toolEvents.begin(), toolEvents.end(), 4), toolEvents.end());
        EXPECT_EQ(toolEvents.back(), 5) << "the magazine closed on the way out";
        EXPECT_EQ(UnitOutputs(), 0xFF);
        EXPECT_FALSE(OutputStates.TCoverOn[0]);
        EXPECT_TRUE(op.Done());
    }
}

// Measuring the magazine stops at the first tool that fails: T1 (in the
// spindle, first in the magazine) is measured without a change, T2 is
// fetched and fails, T3 keeps its old correction.
TEST_F(ToolManagerActionsTest, MeasuringStopsAtTheFirstFailedTool) {
    TGlob& g = Glob;
    g.StepsPerMmIp1 = {100, 100, 1000, 10};
    g.Akcelerace[0] = 500;
    g.IntrEnableMaskIp1 = 0;
    g.CorrectionUsage = 1;
    g.RVymenaNastroje.ToolsInMag[3] = 3;
    g.RVymenaNastroje.ToolsNotes[2] = "vrták";
    TRSens& s = g.RSens[SensFixed];
    s = TRSens{};
    s.Use = 1;
    s.Start = {10, 20, -5, 0};
    s.UseAxis = {1, 1, 1, 0};
    s.Vsens = 10;
    s.MeaCnt = 1;
    s.TryCnt = 1;
    s.NextMeaHeight = 3;
    DynamicCorrections[3].Length = -7;
    InstallSequenceServices({.measureToolLength = ToolLengthMeasurement});
    link.sim.Edit([](sim::UnitSim& u) { u.Main().moves.stopMs = 0; });
    // T1 touches at 10 mm; T2 never (beyond the Z travel).
    sim::PlaceIp1ZSensor(link.sim, '0', {10001, 500000}, kSensorInput);
    magazine = {2};
    op.Then(MrOk, {}, MsgDialogName);

    MeasureMagazineTools();

    EXPECT_NEAR(static_cast<double>(DynamicCorrections[1].Length), -10.0, 1e-9);
    EXPECT_EQ(DynamicCorrections[2].Length, 0);
    EXPECT_EQ(DynamicCorrections[3].Length, -7);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
    EXPECT_EQ(SpindleTool(), 2);
    EXPECT_EQ(Boxes(), (Texts{Msg(209) + "2 (vrták)\r\n" + Msg(210)}));
    EXPECT_TRUE(Logged("Err:Tool (auto) correction mea FAILED"));
    EXPECT_TRUE(Logged("Usr:Mea Mag tool End (err)"));
    EXPECT_EQ(toolEvents.front(), 207);
    EXPECT_EQ(toolEvents.back(), 208);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    // The failed measurement's rapid moves are over: a feed step is sent again.
    EXPECT_FALSE(RapidMoveActive);
}

// Measuring the spindle's tool with an empty spindle is refused at once.
TEST_F(ToolManagerActionsTest, EmptySpindleHasNothingToMeasure) {
    tolvex::SpindleTool.AktTool = 0;
    op.Then(MrOk, {}, MsgDialogName);

    MeasureSpindleTool();

    EXPECT_EQ(Boxes(), (Texts{Msg(194)}));
    EXPECT_TRUE(Logged("Err:Spindle empty, no tool to mea"));
    EXPECT_TRUE(Logged("Usr:Mea Akt tool End"));
    EXPECT_TRUE(toolEvents.empty());
}

// The action is queued only when the machine lock allows it.
TEST_F(ToolManagerActionsTest, ActionsWaitForTheMachineLock) {
    EXPECT_FALSE(QueueToolManagerAction(ToolManNew, [] { return false; }));
    EXPECT_TRUE(Logged("Usr:New tool Start"));
    EXPECT_TRUE(Logged("Usr:New tool End"));
    EXPECT_TRUE(QueueToolManagerAction(ToolManMeasureAll, [] { return true; }));
    EXPECT_TRUE(Logged("Usr:Mea all tools Start"));
    EXPECT_FALSE(Logged("Usr:Mea all tools End"));
}

}  // namespace
}  // namespace tolvex::test
