/*
 * Drives MsgTimerTimer, one round of polling the user buttons wired to unit inputs, with every
 * machine service replaced by a lambda. The lambdas take their answers from the fixture's fields
 * and record the units read, the events run and the control-button calls. A pressed button is read
 * once for its inputs and once more with the levels, then read until it is released, and only then
 * does its event run. The round returns true when the timer may go on and false when it has to
 * stay off.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/MsgUserButtons.h"
#include "comm/LinkState.h"
#include "comm/Packets.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// A unit whose input word follows a script (one word per read, the last one
// repeating), and a record of what the timer did.
class UserButtonsTest : public testing::Test {
protected:
    // Leaves each button unwired but otherwise ready, with input n - 1 on unit 0 and event 1. A
    // test then only has to set InputUsrPlc: button 1 reads bit 0 and runs 228 + 1 = 229. The
    // arrays are used from index 1.
    void SetUp() override {
        for (int n = 1; n <= 16; ++n) {
            Glob.InputUsrPlc[n] = 0;
            Glob.InUsrPlcNum[n] = static_cast<uint8_t>(n - 1);
            Glob.InUsrPlcAdr[n] = 0;
            Glob.InUsrPlcEvent[n] = 1;
            UsrPlcBtnEnabled[n] = true;
        }
        UsrBtnBusy = false;
        auto& s = UserButtonServices();
        s.readInputs = [this](int unit, uint32_t& in) {
            units.push_back(unit);
            ++reads;
            // failAfter is the number of reads that still succeed, and -1 means no failure. A
            // failing read takes no word from the script and leaves the caller's word as it was.
            // Reads with levels are not counted here.
            if (failAfter >= 0 && reads > failAfter) return false;
            in = Next();
            return true;
        };
        s.readInputsAndLevels = [this](int unit, uint32_t& in, uint32_t& lv) {
            units.push_back(unit);
            // A failed read leaves both words at 0, as the machine's reader does.
            if (levelsFail) {
                in = lv = 0;
                return false;
            }
            in = Next();
            lv = levels;
            return true;
        };
        s.halted = [this] { return halted; };
        s.runPlcEvent = [this](int e) {
            events.push_back(e);
            return eventOk;
        };
        s.retryWanted = [](int, std::string& title) {
            title = "Upínání";
            return true;
        };
        s.ctrlBtnSaveAndDisable = [this] { calls.push_back("save+disable"); };
        s.ctrlBtnRestore = [this] { calls.push_back("restore"); };
    }
    void TearDown() override {
        // The lambdas hold a pointer to this fixture, so they must be gone from the global
        // services before it is destroyed.
        ResetUserButtonServices();
        for (int n = 1; n <= 16; ++n) Glob.InputUsrPlc[n] = 0;
    }
    // The last word stays in the queue: {1, 1, 0} reads as 1, 1, 0, 0 and so on, while an empty
    // script reads as 0.
    uint32_t Next() {
        if (words.size() > 1) {
            uint32_t w = words.front();
            words.pop_front();
            return w;
        }
        return words.empty() ? 0 : words.front();
    }

    std::deque<uint32_t> words;
    uint32_t levels = 0xFFFF;  // every input active high
    bool halted = false;
    bool eventOk = true;
    int reads = 0;
    int failAfter = -1;
    bool levelsFail = false;
    std::vector<int> units;
    std::vector<int> events;
    std::vector<std::string> calls;
};

TEST_F(UserButtonsTest, PressedAndReleasedButtonRunsItsEventOnRelease) {
    Glob.InputUsrPlc[3] = 1;
    Glob.InUsrPlcNum[3] = 5;
    Glob.InUsrPlcAdr[3] = 2;
    Glob.InUsrPlcEvent[3] = 7;
    words = {1u << 5, 1u << 5, 1u << 5, 0};  // pressed, held, held, released

    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_EQ(events, std::vector<int>{228 + 7});
    // Calls and events are recorded in separate lists, so this fixes the order of the two calls
    // but not where the event falls between them.
    EXPECT_EQ(calls, (std::vector<std::string>{"save+disable", "restore"}));
    EXPECT_TRUE(UsrPlcBtnEnabled[3]);
    EXPECT_FALSE(UsrBtnBusy);
    for (int u : units) EXPECT_EQ(u, 2);
}

// A send in progress (the timer fired inside its wait) or a packet being
// gathered: the round reads nothing and the timer stays on.
TEST_F(UserButtonsTest, RoundIsSkippedWhileTheLinkIsBusy) {
    Glob.InputUsrPlc[1] = 1;
    words = {1, 1, 0};
    for (int busy : {1, 2}) {
        LinkSendDepth = busy == 1 ? 1 : 0;
        PacketPos = busy == 2 ? 3 : 0;
        EXPECT_TRUE(MsgTimerTimer()) << busy;
        EXPECT_TRUE(units.empty()) << busy;
    }
    // With the link idle the untouched script plays out as press and release, which gives 229.
    // Both globals must also be 0 again for the tests that follow.
    LinkSendDepth = 0;
    PacketPos = 0;
    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_EQ(events, std::vector<int>{229});
}

// Each row differs in one field from a button that would act, so each condition is shown to be
// enough on its own.
struct SkipCase {
    const char* name;
    uint8_t used;
    int32_t unit;
    int32_t event;
    bool enabled;
    bool busy;
};
const SkipCase kSkips[] = {
    {"not wired", 0, 0, 1, true, false},     {"no unit", 1, -1, 1, true, false},
    {"no event", 1, 0, 0, true, false},      {"disabled by the main window", 1, 0, 1, false, false},
    {"another action runs", 1, 0, 1, true, true},
};

TEST_F(UserButtonsTest, ButtonsThatMayNotActAreNotEvenRead) {
    for (const auto& c : kSkips) {
        Glob.InputUsrPlc[1] = c.used;
        Glob.InUsrPlcAdr[1] = c.unit;
        Glob.InUsrPlcEvent[1] = c.event;
        UsrPlcBtnEnabled[1] = c.enabled;
        UsrBtnBusy = c.busy;
        words = {1u};
        units.clear();
        MsgTimerTimer();
        EXPECT_TRUE(units.empty()) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(UserButtonsTest, InactiveInputOrActiveLowLevelMeansNotPressed) {
    Glob.InputUsrPlc[1] = 1;  // input 0
    words = {0};
    EXPECT_TRUE(MsgTimerTimer());
    // A level bit of 0 inverts the input: here a 0 would be the press.
    levels = 0;  // active low: a 1 is the released state
    words = {1};
    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(calls.empty());
}

// Failed reads are no press, whatever the words they left behind.
TEST_F(UserButtonsTest, FailedReadIsNoPress) {
    Glob.InputUsrPlc[1] = 1;  // input 0, active low
    levels = 0;
    // With an active low input a 0 reads as pressed and the 1 after it as released, so a round
    // that believed the words of a failed read would run the event.
    words = {0, 1};
    struct Case {
        const char* name;
        int failAfter;
        bool levelsFail;
    } cases[] = {{"inputs", 0, false}, {"inputs and levels", -1, true}};
    for (const Case& c : cases) {
        failAfter = c.failAfter;
        levelsFail = c.levelsFail;
        // failAfter is compared with the running total, so each case has to count from 0.
        reads = 0;
        EXPECT_TRUE(MsgTimerTimer()) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_FALSE(UsrBtnBusy) << c.name;
    }
}

TEST_F(UserButtonsTest, HaltWhileHeldLeavesTheTimerOffAndTheButtonsDisabled) {
    Glob.InputUsrPlc[1] = 1;
    words = {1};  // held for ever
    halted = false;
    // The first read and two reads during the hold succeed and the fourth fails. This alone ends
    // the wait, as halted stays false.
    failAfter = 3;  // the unit stops answering while the button is held
    EXPECT_FALSE(MsgTimerTimer());
    EXPECT_TRUE(events.empty());
    // No "restore" follows: the control buttons stay disabled, though the busy flag is cleared.
    EXPECT_EQ(calls, std::vector<std::string>{"save+disable"});
    EXPECT_FALSE(UsrBtnBusy);
}

TEST_F(UserButtonsTest, FailedEventOffersRetryAndRepeatsOnRetry) {
    Glob.InputUsrPlc[2] = 1;
    Glob.InUsrPlcNum[2] = 0;
    Glob.InUsrPlcEvent[2] = 4;
    words = {1, 1, 0};  // pressed (inputs, then inputs with levels), released
    eventOk = false;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // Result 2 repeats the event and 1 gives up. The event fails both times, so 228 + 4 = 232 runs
    // twice and two questions are asked.
    op.Then(2, {}, "TOutRetryDialog").Then(1, {}, "TOutRetryDialog");
    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_EQ(events, (std::vector<int>{232, 232}));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, "Upínání");
    // The item shows the configured event number 4, not the 232 passed to the runner.
    EXPECT_EQ(op.questions[0].items, std::vector<std::string>{"Uživatelská událost4"});
    EXPECT_TRUE(UsrPlcBtnEnabled[2]);
}

}  // namespace
}  // namespace tolvex
