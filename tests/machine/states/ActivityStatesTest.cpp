/*
 * Runs the activity functions and compares the bracketed tags of StateLine.Text, the PLC events
 * and, where they matter, the machine mode and HaltRequest. The fixture's runner records events in
 * `events` and fails those queued in `failures`, so a test sets the line and flags first, then
 * calls. The recorded list grows across the calls of a test unless it is cleared, and its order
 * shows which effect came first.
 */
#include "machine/states/ActivityStates.h"

#include <gtest/gtest.h>

#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "machine/io/MachineModes.h"
#include "machine/states/ModesLink.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"

namespace tolvex::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class ActivityStatesTest : public ModesLinkTest {};

TEST_F(ActivityStatesTest, RapidAndWorkFeedReplaceEachOther) {
    int workFeedEnds = 0;
    // The callback refers to this test's local counter, so it is removed again before the test
    // returns.
    InstallWorkFeedEnd([&] { ++workFeedEnds; });
    SetStateRapid();
    // Event 98 comes with the rapid tag and 99 with its removal. The work-feed tag has no event of
    // its own, just the callback when it goes.
    SetStateWorkFeed();
    EXPECT_EQ(StateLine.Text, "[Pracovní posuv]");
    EXPECT_EQ(events, (Ints{98, 99}));
    SetStateWorkFeed();
    EXPECT_EQ(events, (Ints{98, 99})) << "no rapid tag: no event";
    SetStateRapid();
    EXPECT_EQ(workFeedEnds, 1);
    // Shown already: no event, but a work-feed tag still goes.
    StateLine.Text += "[Pracovní posuv]";
    SetStateRapid();
    EXPECT_EQ(StateLine.Text, "[Rychloposuv]");
    EXPECT_EQ(events, (Ints{98, 99, 98}));
    EXPECT_EQ(workFeedEnds, 2);
    ClearStateFeeds();
    EXPECT_EQ(StateLine.Text, "");
    EXPECT_EQ(events, (Ints{98, 99, 98, 99}));
    InstallWorkFeedEnd({});
}

// The rapid tag changes before its event runs, whatever the event's end.
TEST_F(ActivityStatesTest, RapidTagChangesEvenWhenItsEventHalts) {
    failures = {98};
    SetStateRapid();
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(StateLine.Text, "[Rychloposuv]");
}

TEST_F(ActivityStatesTest, ParkingTagFollowsTheEndOfItsEvent) {
    struct Case {
        const char* name;
        bool clearing;
        // -2 lets the event succeed; 0 and 1 are the scripted dialog's answers, 0 halting and 1
        // ignoring the failure.
        int answer;  // -1: no dialog
        const char* after;
        bool halt;
    } cases[] = {
        {"set: success", false, -2, "[Parkovaní]", false},
        {"set: halt leaves the tag out", false, -1, "", true},
        {"set: ignore adds it", false, 1, "[Parkovaní]", false},
        {"clear: halt keeps the tag", true, 0, "[Parkovaní]", true},
        {"clear: ignore removes it", true, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HaltRequest = false;
        StateLine.Text = c.clearing ? "[Parkovaní]" : "";
        const int event = c.clearing ? 101 : 100;
        // Ignore is allowed in all the cases, but without Retry no dialog opens: at -1 the failure
        // halts straight away.
        SetProps(event, c.answer >= 0, true);
        failures.clear();
        if (c.answer != -2) failures = {event};
        ScriptedOperator asked;
        if (c.answer >= 0) asked.Then(c.answer, {}, "TOutRetryDialog");
        {
            OperatorScope scope(asked);
            if (c.clearing)
                ClearStateParking();
            else
                SetStateParking();
        }
        EXPECT_TRUE(asked.Done());
        if (!asked.questions.empty()) { EXPECT_EQ(asked.questions[0].items, Strings{"Chyba parkování"}); }
        EXPECT_EQ(StateLine.Text, c.after);
        EXPECT_EQ(HaltRequest, c.halt);
    }
}

TEST_F(ActivityStatesTest, HomingDropsReadyAndSwitchesToWaitFirst) {
    LinkOpen = true;
    SetStateReady();
    ASSERT_EQ(StateLine.Text, "[Připraven]");
    std::string lineAtWait;
    // Replaces the fixture's recorder, to catch the line at the moment the switch to Wait runs
    // event 46.
    InstallPlcEventRunner([&](int event) {
        if (event == 46) lineAtWait = StateLine.Text;
        return true;
    });
    SetStateHoming();
    EXPECT_EQ(lineAtWait, "") << "the ready tag goes before the mode switches";
    EXPECT_EQ(StateLine.Text, "[Reference]");
    EXPECT_EQ(MachineMode, TMachineMode::Wait);
    // Active low: 0xFF less bit 1 (0x02) is 0xFD, so slot 1 with system output 2 is the one that
    // is on.
    EXPECT_EQ(DioOutputs4(), 0xFD);
}

TEST_F(ActivityStatesTest, SaveDropsTheTransientTagsAndRestoreBringsThemBack) {
    StateLine.Text = "[JOG][Vřeteno-CW][Chlazení]";
    SaveStateLabel();
    EXPECT_EQ(StateLine.Text, "[JOG]");
    RestoreStateLabel();
    EXPECT_EQ(StateLine.Text, "[JOG][Vřeteno-CW][Chlazení]");
}

TEST_F(ActivityStatesTest, JogSavesTheLineAndWaits) {
    StateLine.Text = "[Připraven][Rychloposuv][M90][Laser]";
    // The rapid tag goes before the save, so SavedText lacks it; [Laser] is saved first and
    // dropped after, so the line alone loses it. Events 46 and 47 of the switch to Wait precede
    // the rapid's 99.
    SetStateJog();
    EXPECT_EQ(StateLine.Text, "[Připraven][M90][JOG]");
    EXPECT_EQ(StateLine.SavedText, "[Připraven][M90][Laser]");
    EXPECT_EQ(MachineMode, TMachineMode::Wait);
    EXPECT_EQ(events, (Ints{46, 47, 99}));
}

TEST_F(ActivityStatesTest, ReturnToIdleShowsTheReadyTagOnlyWithTheLink) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link);
        // The first pass ends in Ready; the reset lets the second one start from the same mode.
        ResetMachineModes();
        LinkOpen = link;
        StateLine.Text = "[JOG][Upín-M][M94][Správce_zásobníku][Vřeteno-CW][Chlazení2][Pracovní posuv]";
        SetStateReady();
        // Of the seven tags set above, [Chlazení2] alone outlives the return to idle, with the
        // link or without.
        EXPECT_EQ(StateLine.Text, link ? "[Chlazení2][Připraven]" : "[Chlazení2]");
        EXPECT_EQ(MachineMode, TMachineMode::Ready);
    }
    LinkOpen = true;
}

TEST_F(ActivityStatesTest, ReturnToIdleEngagesAnOpenBrakeFirst) {
    DioUnits[1].Outputs[4] = 8;
    ABrakeWired = true;
    OutputSettings.RotAxisLockOnIdleOpen = 1;
    SetStateReady();
    // The brake's 74 and 75 must come before 44 and 45 of the switch to Ready.
    EXPECT_EQ(events, (Ints{74, 75, 44, 45}));
    EXPECT_EQ(OutputStates.ABrakeEngaged, 1);
    events.clear();
    SetStateReady();
    EXPECT_TRUE(events.empty()) << "engaged and Ready already";
}

}  // namespace
}  // namespace tolvex::test
