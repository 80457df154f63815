/*
 * Exercises engaging and releasing the axis A brake, where an opening PLC event, the output and a
 * closing event follow one another and the engaged flag decides whether a call does anything. The
 * fixture's event runner records the event numbers and fails those queued in failures, while a
 * scripted operator answers the retry dialog. The outcome is read from the order of events,
 * OutputStates.ABrakeEngaged and the output byte of the simulated unit, which have to agree.
 * Events 74 and 75 belong to engaging, 76 and 77 to releasing.
 */
#include "machine/moves/ABrake.h"

#include <gtest/gtest.h>

#include <deque>

#include "machine/MachineFlags.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

// The brake on slot 2 of the DIO unit at '4', engaged by a high output
// (active low on the wire: slot 2 on is "FB").
class ABrakeTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        // The whole record is saved because SetUp and the tests overwrite its properties, names
        // and stop flag.
        savedPlc_ = RPlc;
        DioUnits[1].Outputs[2] = 8;
        OutputSettings.RotAxisLockOnIdleOpen = 1;
        RPlc.PlcErrStopMach = 1;
        // The event number is used as the index, so 80 entries leave room for events 74 to 77.
        RPlc.EventProps.assign(80, TPlcEventProps{});
        RPlc.EventNames.assign(80, std::string());
        RPlc.EventNames[74] = "BrakeOnStart";
        RPlc.EventNames[75] = "BrakeOnEnd";
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (failures.empty()) return true;
            // Only the front of the queue is compared. With {75, 75} queued, event 74 passes, 75
            // fails twice and removes both entries, and the third 75 succeeds.
            const bool ok = failures.front() != event;
            if (!ok) failures.pop_front();
            return ok;
        });
    }
    void TearDown() override {
        // The runner captures this fixture, or locals of a test that installed its own, so it is
        // removed before anything else is taken down.
        InstallPlcEventRunner({});
        RPlc = savedPlc_;
        MoveLinkTest::TearDown();
    }

    Ints events;
    // Events that fail, in order: each fails once when it next runs.
    std::deque<int> failures;

private:
    TRPlc savedPlc_;
};

TEST_F(ABrakeTest, EngageAndReleaseRunTheirEventsAroundTheOutput) {
    OutputSettings.RotAxisLockDelay = 30;
    ABrakeEngage();
    EXPECT_EQ(events, (Ints{74, 75}));
    EXPECT_EQ(OutputStates.ABrakeEngaged, 1);
    // FB is 1111 1011 in binary: bit 2, the brake's slot, is low and the other outputs stay high.
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFB);
    EXPECT_TRUE(Logged("Sys:Dwell (0.03 S)"));
    // Engaged already: nothing at all.
    events.clear();
    // Without this the commands of the first engage would still be in the log when Ran() is
    // checked.
    link.sim.ClearLog();
    ABrakeEngage();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Ran().empty());

    ABrakeRelease();
    EXPECT_EQ(events, (Ints{76, 77}));
    EXPECT_EQ(OutputStates.ABrakeEngaged, 0);
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFF);
    events.clear();
    ABrakeRelease();
    EXPECT_TRUE(events.empty());
}

// Failed events: what the retry dialog (or its absence) makes of them.
TEST_F(ABrakeTest, FailedEventsAndTheRetryDialog) {
    enum Props { None = 0, Retry = 1, RetryIgnore = 2, Quit = 3 };
    struct Case {
        const char* name;
        uint8_t stopMach;
        std::deque<int> failures;
        Props props;
        std::vector<int> answers;  // the operator's choices, in order
        Ints events;
        bool engaged;
        bool haltRequest, halted;
    } cases[] = {
        {"failure ignored without PlcErrStopMach", 0, {74, 75}, None, {}, {74, 75}, true, false, false},
        {"opening fails, no retry: halt request", 1, {74}, None, {}, {74}, false, true, false},
        {"opening fails, quits: halted", 1, {74}, Quit, {}, {74}, false, false, true},
        {"opening: retry, then it runs", 1, {74}, Retry, {2}, {74, 74, 75}, true, false, false},
        {"opening: ignore goes on with the output", 1, {74}, RetryIgnore, {1}, {74, 75}, true, false, false},
        {"opening: ignore not offered counts as end", 1, {74}, Retry, {1}, {74}, false, true, false},
        {"opening: end", 1, {74}, RetryIgnore, {0}, {74}, false, true, false},
        {"closing: end keeps the output", 1, {75}, Retry, {0}, {74, 75}, true, true, false},
        {"closing: ignore", 1, {75}, RetryIgnore, {1}, {74, 75}, true, false, false},
        {"closing: retry runs the closing again", 1, {75, 75}, Retry, {2, 2}, {74, 75, 75, 75}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        // A row that engages the brake leaves the byte at FB; it goes back to FF so that the next
        // row shows its own effect.
        link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('4')->io.outputs = 0xFF; });
        DioUnits[1].Outputs[2] = 8;
        OutputSettings.RotAxisLockOnIdleOpen = 1;
        Halted = false;
        events.clear();
        failures = c.failures;
        RPlc.PlcErrStopMach = c.stopMach;
        for (int e : {74, 75}) {
            TPlcEventProps& p = RPlc.EventProps[static_cast<size_t>(e)];
            p = {};
            p.Retry = c.props == Retry || c.props == RetryIgnore;
            p.Ignore = c.props == RetryIgnore;
            p.Quit = c.props == Quit;
            p.CtrlRepeat = 1;  // no effect: the brake is engaged once the closing event runs
        }
        // A fresh operator per row holds just that row's answers, and Done() below then shows that
        // the dialog came up as often as expected.
        test::ScriptedOperator asked;
        for (int a : c.answers) asked.Then(a, {}, "TOutRetryDialog");
        {
            OperatorScope scope(asked);
            ABrakeEngage();
        }
        EXPECT_TRUE(asked.Done());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(OutputStates.ABrakeEngaged, c.engaged);
        EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, c.engaged ? 0xFB : 0xFF);
        EXPECT_EQ(HaltRequest, c.haltRequest);
        EXPECT_EQ(Logged("Sys:Flag HALT"), c.haltRequest);
        EXPECT_EQ(Halted, c.halted);
        if (!asked.questions.empty()) {
            const Question& q = asked.questions.front();
            // The failed event comes from the table, since the runner has already removed it from
            // failures. For event 74 the text is "74) BrakeOnStart".
            const int failed = c.failures.front();
            EXPECT_EQ(q.text, std::to_string(failed) + ") " + RPlc.EventNames[static_cast<size_t>(failed)]);
            EXPECT_EQ(q.items, Strings{"Chyba PLC brzdy osy A"});
            EXPECT_EQ(q.buttons, c.props == RetryIgnore ? 1 : 0);
        }
        // HaltRequest is not reset at the top of the loop, so a row that raised it must clear it
        // here for the next one.
        HaltRequest = false;
        Halted = false;
    }
}

// A retry of the closing event whose control is to be repeated, while the
// brake was released in the meantime (by the event itself, or the operator
// while the dialog was open), starts again from the opening event.
TEST_F(ABrakeTest, RetryOfTheClosingEventRepeatsTheWholeControl) {
    for (int e : {74, 75}) {
        TPlcEventProps& p = RPlc.EventProps[static_cast<size_t>(e)];
        p.Retry = 1;
        p.CtrlRepeat = 1;
    }
    bool releasedOnce = false;
    // Replaces the fixture's runner, because this failure must also release the brake; the flag
    // releasedOnce limits it to the first run of event 75.
    InstallPlcEventRunner([&](int event) {
        events.push_back(event);
        if (event != 75 || releasedOnce) return true;
        releasedOnce = true;
        // Clearing the flag is what makes the retry start over. With the flag still set, a retry
        // repeats event 75 alone, as in the table of the test above.
        OutputStates.ABrakeEngaged = 0;
        return false;
    });
    test::ScriptedOperator asked;
    asked.Then(2, {}, "TOutRetryDialog");
    {
        OperatorScope scope(asked);
        ABrakeEngage();
    }
    EXPECT_TRUE(asked.Done());
    // The first 75 fails and drops the flag, answer 2 retries, and the control runs again from 74
    // through the output to a 75 that succeeds.
    EXPECT_EQ(events, (Ints{74, 75, 74, 75}));
    EXPECT_EQ(OutputStates.ABrakeEngaged, 1);
    EXPECT_EQ(sim::IoOf(link.sim, '4').outputs, 0xFB);
}

}  // namespace
}  // namespace tolvex
