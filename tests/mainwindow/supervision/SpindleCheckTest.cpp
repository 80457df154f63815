/*
 * Checks the comparison of the recorded spindle tool with what two PLC events report, and the
 * dialog buttons that settle a difference. The fixture puts a recording runner in place of the
 * PLC, so a test chooses both answers and sees which events ran and in what order. The operator's
 * replies are queued before the call under test, in the order in which the dialogs will open. Some
 * tests run the whole check, others call a button's handler directly; the outcome is read from the
 * current tool, the tool lists, the log and the save count.
 */
#include "tools/SpindleTool.h"
#include "mainwindow/supervision/SpindleCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/MsgTable.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "tools/MagazineTools.h"
#include "tools/ToolStartSeam.h"

namespace tolvex {
namespace {

// A PLC whose events 120 (tool present) and 121 (spindle empty) have bodies
// and answer as the test sets them; the magazine's saves are counted.
class SpindleCheck : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        RPlc.PlcCfgName = "Stroj.plc";
        PlcCfgOk = 1;
        // Gives indices 0 to 199, so that 120 and 121 can be set by index below.
        RPlc.EventBodies.assign(200, "");
        RPlc.EventBodies[120] = "TEST\r\n";
        RPlc.EventBodies[121] = "TEST\r\n";
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            // An event other than these two succeeds, so only the two answers decide the outcome.
            return event == 120 ? toolPresent : event == 121 ? spindleEmpty : true;
        });
        InstallToolStartServices({.SaveToolMagStatus = [this] { ++saves; }});
    }
    void TearDown() override {
        // The runner and the save service both capture this fixture, so neither may stay installed
        // once it is gone.
        InstallPlcEventRunner(nullptr);
        InstallToolStartServices({});
    }
    int Asked(const std::string& dialog) const {
        int n = 0;
        for (const Question& q : op.questions) n += q.dialog == dialog;
        return n;
    }

    // Declared before the scope that refers to it, and therefore destroyed after it.
    test::ScriptedOperator op;
    OperatorScope scope{op};
    ToolQueriesScope tools{TheMagazineTools()};
    std::vector<int> events;
    // Together the two defaults describe an empty spindle: 120 answers no, 121 answers yes. Tests
    // that leave them alone rely on this.
    bool toolPresent = false;
    bool spindleEmpty = true;
    int saves = 0;
};

// With tool 0 event 121 runs first and must say yes, then 120 must say no; with a tool number the
// roles are swapped. A first answer that already contradicts the record ends the questioning: T0
// with "empty" false runs 121 alone, and 120 is not asked.
TEST_F(SpindleCheck, TheDecisionTableRunsTheRightEventFirstAndStopsAtTheFirstMismatch) {
    struct Case {
        int tool;
        bool empty, present;
        std::vector<int> events;
        const char* logged;  // empty: the check passes without a dialog
    };
    const Case cases[] = {
        {0, false, false, {121}, "Err:Spindle loaded, expected empty. (EmptyCheck)"},
        {0, true, true, {121, 120}, "Err:Spindle loaded, expected empty. (LoadedCheck)"},
        {0, true, false, {121, 120}, ""},
        {7, true, false, {120}, "Err:Spindle empty, expected loaded. (LoadedCheck)"},
        {7, true, true, {120, 121}, "Err:Spindle empty, expected loaded. (EmptyCheck)"},
        {7, false, true, {120, 121}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T" << c.tool << " empty " << c.empty << " present " << c.present);
        Log.SysRing().Clear();
        events.clear();
        SpindleTool.AktTool = c.tool;
        spindleEmpty = c.empty;
        toolPresent = c.present;
        const bool mismatch = *c.logged != 0;
        // A mismatch opens two dialogs, the message and then the choice. Answering the choice with
        // ignore ends the check, where "again" would repeat it with the same answers.
        if (mismatch) {
            op.Then(MrOk, {}, MsgDialogName);
            op.Then(SpindleCheckIgnored, {}, SpindleCheckDialogName);
        }
        // True in every row, an ignored mismatch included, so the rows are told apart by the
        // events, the log and the dialogs.
        EXPECT_TRUE(CheckSpindleStatus());
        EXPECT_EQ(events, c.events);
        if (mismatch) {
            EXPECT_TRUE(test::Logged(c.logged));
            // Questions pile up over the rows, so this row's two are counted from the end: the
            // choice is last and its message just before it.
            const Question& dialog = op.questions.back();
            const std::vector<std::string> offered =
                c.tool == 0 ? std::vector<std::string>{"LabToolFree", "LabSetToolinSpindle"}
                            : std::vector<std::string>{"LabSetSpindleEmpty"};
            EXPECT_EQ(dialog.items, offered);
            const std::string message = c.tool == 0 ? Msg(192) + "\r\n\r\n" + Msg(193) : Msg(194) + "\r\n\r\n" + Msg(195);
            EXPECT_EQ(op.questions[op.questions.size() - 2].text, message);
        }
        EXPECT_TRUE(op.Done());
    }
}

TEST_F(SpindleCheck, GuardsLetStartUpGoOnAndLockWhereTheCheckIsRequired) {
    // Events without bodies: two lines, nothing asked.
    RPlc.EventBodies[120].clear();
    RPlc.EventBodies[121].clear();
    EXPECT_TRUE(CheckSpindleStatus());
    EXPECT_TRUE(test::Logged("Sys:Spindle Status PLC event 120 is not used"));
    EXPECT_TRUE(test::Logged("Sys:Spindle Status PLC event 121 is not used"));
    EXPECT_TRUE(events.empty());

    // No PLC file named.
    RPlc.EventBodies[120] = RPlc.EventBodies[121] = "TEST\r\n";
    // The bodies are back in place, so the missing file name is the only thing that can stop the
    // check here.
    RPlc.PlcCfgName.clear();
    EXPECT_TRUE(CheckSpindleStatus());
    EXPECT_TRUE(test::Logged("Sys:Spindle Status no PLC"));
    EXPECT_TRUE(events.empty());

    // Required, and the PLC file failed to load: the lock's message, and on.
    RPlc.PlcCfgName = "Stroj.plc";
    PlcCfgOk = 0;
    Glob.RequireSpindleCheck = 1;
    op.Then(MrOk, {}, MsgDialogName);
    // Even the required check returns true here: the lock is reported and logged, but the caller
    // goes on, and no event is run.
    EXPECT_TRUE(CheckSpindleStatus());
    EXPECT_TRUE(test::Logged("Err:SpindleCheck required, machine lock"));
    EXPECT_EQ(op.questions.back().text, Msg(232) + "\r\n" + Msg(143) + " " + Msg(233));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(op.Done());
}

// The first round ends with OK, which leaves T7 recorded, so the second finds the same mismatch.
// Setting the spindle empty there makes the tool 0, and the third round passes without a dialog,
// since 121 says yes and 120 says no.
TEST_F(SpindleCheck, OkBringsTheSameCaseBackUntilTheSpindleIsSetEmpty) {
    SpindleTool.AktTool = 7;
    SpindleTool.ToolLengthCorr = 12.5L;
    toolPresent = false;  // both events say "empty"
    spindleEmpty = true;
    int dialogs = 0;
    // Plays the operator's clicks while the check dialog is open. Other dialogs, such as the
    // confirmation a click itself opens, are passed over and not counted.
    op.onAsk = [&](const Question& q) {
        if (q.dialog != SpindleCheckDialogName) return;
        if (++dialogs == 1) { EXPECT_TRUE(BitBtnOkClick()); }
        if (dialogs == 2) { EXPECT_TRUE(SbtnSetSpindleEmptyClick()); }
    };
    // The confirmation is queued last because it opens from inside the second check dialog, whose
    // own answer comes before it.
    op.Then(MrOk, {}, MsgDialogName)
        .Then(SpindleCheckAgain, {}, SpindleCheckDialogName)
        .Then(MrOk, {}, MsgDialogName)
        .Then(SpindleCheckAgain, {}, SpindleCheckDialogName)
        .Then(MrYes, {}, ConfirmDialogName);
    EXPECT_TRUE(CheckSpindleStatus());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(SpindleTool.AktTool, 0);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 0);
    // Only setting the spindle empty saves; OK does not.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(test::Logged("Sys:SpindleCheck=Set to empty"));
    EXPECT_TRUE(op.Done());
}

TEST_F(SpindleCheck, RemovingATakesTheToolOffTheListsOnlyWhenItsNumberIsKnown) {
    struct Case {
        const char* name;
        std::vector<Answer> entries;  // the number entries, then warnings' answers interleaved below
        std::vector<int> warnings;
        // Index 0 is filler in both arrays, since positions and slots count from 1.
        std::array<int32_t, 4> mag;   // positions 1..3 after
        std::array<int32_t, 4> man;   // slots 1..3 after
        const char* logged;
    };
    // Cancelling the number leaves both lists alone. Removing T9 from manual slot 2 closes the
    // gap: 4, 9, 11 becomes 4, 11, 0. The entry "12" is in neither list, and yes to its warning
    // asks for another number; "9,0" is then taken as T9.
    const Case cases[] = {
        {"unknown number", {Answer{MrCancel, ""}}, {}, {0, 0, 5, 0}, {0, 4, 9, 11}, "Usr:Cancel"},
        {"magazine tool", {Answer{MrOk, "5"}}, {}, {0, 0, 0, 0}, {0, 4, 9, 11}, "Sys:Spindle Check=Del Tool num T5in mag from pos=2"},
        {"manual tool after a wrong one",
         {Answer{MrOk, "12"}, Answer{MrOk, "9,0"}},
         {MrYes},
         {0, 0, 5, 0},
         {0, 4, 11, 0},
         "Sys:Spindle Check=Del Tool num T9 in man from pos=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the global record, so the lists filled here are those the handler
        // changes. They are refilled for each row because the row before may have removed a tool.
        TRVymenaNastroje& r = Glob.RVymenaNastroje;
        r.AutomatickaVymena = 1;
        Glob.MaxToolPos = 3;
        r.ToolsInMag = {};
        r.ToolsMan = {};
        r.ToolsInMag[2] = 5;
        r.ToolsMan[1] = 4;
        r.ToolsMan[2] = 9;
        r.ToolsMan[3] = 11;
        SpindleTool.AktTool = 0;
        saves = 0;
        events.clear();
        op.Then(MrYes, {}, ConfirmDialogName);
        size_t w = 0;
        for (const Answer& a : c.entries) {
            op.Then(a, SetDialogName);
            // The warning about T12 opens before the next number entry, so its answer has to be
            // queued between the two.
            if (a.text == "12") op.Then(c.warnings[w++], {}, MsgDialogName);
        }
        op.Then(MrOk, {}, MsgDialogName);  // take the tool out
        EXPECT_TRUE(SbtnToolFreeClick());
        EXPECT_EQ(events, (std::vector<int>{121, 120})) << "the spindle tested empty";
        for (size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(r.ToolsInMag[i], c.mag[i]) << i;
            EXPECT_EQ(r.ToolsMan[i], c.man[i]) << i;
        }
        EXPECT_TRUE(test::Logged(c.logged));
        // Saved once in each row, even where the number was cancelled and no list changed.
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(op.Done());
    }
}

TEST_F(SpindleCheck, SettingTheToolAsksAgainForABadNumberAndTakesItsCorrection) {
    // The correction taken over is the sum of both parts, 1.25 + (-0.5) = 0.75. These values are
    // exact in binary, so the test can compare for equality.
    StaticCorrections[7] = {1.25L, -0.5L};
    Glob.RVymenaNastroje.AutomatickaVymena = 1;  // only listed tools are known
    // "abc" is logged as a bad number and the entry opens again with no message in between.
    op.Then(MrYes, {}, ConfirmDialogName)
        .Then(Answer{MrOk, "abc"}, SetDialogName)
        .Then(Answer{MrOk, "7"}, SetDialogName)
        .Then(MrNo, {}, MsgDialogName);  // not in the lists: take it as it is
    EXPECT_TRUE(SbtnSetToolInSpindleClick());
    EXPECT_EQ(SpindleTool.AktTool, 7);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 0.75L);
    EXPECT_TRUE(test::Logged("Sys:SpindleCheck=Bad T num"));
    EXPECT_TRUE(test::Logged("Sys:SpindleCheck:Tool num T7 not in mag or man tools"));
    EXPECT_TRUE(test::Logged("Sys:SpindleCheck=Tool in spindle set to T7"));
    EXPECT_EQ(saves, 1);

    // Refused confirmation: nothing changes, the dialog stays.
    op.Then(MrNo, {}, ConfirmDialogName);
    EXPECT_FALSE(SbtnSetToolInSpindleClick());
    EXPECT_EQ(SpindleTool.AktTool, 7);
    EXPECT_TRUE(op.Done());
}

TEST_F(SpindleCheck, IgnoreEndsTheCheckUnlessTheConfigurationRequiresIt) {
    op.Then(MrYes, {}, ConfirmDialogName);
    EXPECT_TRUE(SbtnIgnoreSpinCheckErrClick());
    EXPECT_TRUE(test::Logged("Sys:SpindleCheck ignored by user"));

    Glob.RequireSpindleCheck = 1;
    op.Then(MrYes, {}, ConfirmDialogName).Then(MrOk, {}, MsgDialogName);
    // False although the operator confirmed: a required check cannot be ignored, and the lock's
    // message follows the confirmation.
    EXPECT_FALSE(SbtnIgnoreSpinCheckErrClick());
    EXPECT_TRUE(test::Logged("Err:SpindleCheck required, machine lock"));
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
