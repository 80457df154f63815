/*
 * Plays both sides of a failing PLC event: an installed runner decides whether the event succeeds,
 * and a ScriptedOperator answers the retry dialog. The first test takes a table of single events
 * through RunGuardedPlcEvent; the second takes two events with an action between them through
 * RunGuardedPlcSequence. RPlc, the runner and the halt flags are globals, so both tests save RPlc
 * at the start and at the end put it back and install an empty runner.
 */
#include "machine/io/GuardedPlcEvent.h"

#include <gtest/gtest.h>

#include <deque>

#include "base/Operator.h"
#include "machine/MachineFlags.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using Ints = std::vector<int>;

struct GuardCase {
    const char* name;
    uint8_t stopMach;
    TPlcEventProps props;
    int failures;              // the event fails this many times, then runs
    std::vector<int> answers;  // the operator's, in order
    GuardedEnd end;
    int runs;
    bool haltRequest, halted;
};

// In props the first value offers the retry dialog, the second lets Ignore count, and the third
// makes a halt without the dialog set Halted instead of HaltRequest. The answers are 0 for End, 1
// for Ignore and 2 for Retry.
const GuardCase kCases[] = {
    {"runs", 1, {}, 0, {}, GuardedEnd::Done, 1, false, false},
    {"failure passed over without PlcErrStopMach", 0, {1, 1, 0, 0, 0}, 1, {}, GuardedEnd::Done, 1, false, false},
    {"no dialog: halt", 1, {}, 1, {}, GuardedEnd::Halt, 1, true, false},
    {"no dialog, quit: halted", 1, {0, 0, 1, 0, 0}, 1, {}, GuardedEnd::Halt, 1, false, true},
    {"end", 1, {1, 1, 0, 0, 0}, 1, {0}, GuardedEnd::Halt, 1, true, false},
    {"ignore", 1, {1, 1, 0, 0, 0}, 1, {1}, GuardedEnd::Done, 1, false, false},
    {"ignore not offered is end", 1, {1, 0, 0, 0, 0}, 1, {1}, GuardedEnd::Halt, 1, true, false},
    {"retry twice, then it runs", 1, {1, 0, 0, 0, 0}, 2, {2, 2}, GuardedEnd::Done, 3, false, false},
};

TEST(GuardedPlcEvent, FailureReportAndTheOperatorsChoice) {
    const TRPlc saved = RPlc;
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RPlc.PlcErrStopMach = c.stopMach;
        RPlc.EventProps.assign(100, TPlcEventProps{});
        RPlc.EventProps[98] = c.props;
        HaltRequest = Halted = false;
        int runs = 0;
        // With failures at 2, runs 1 and 2 fail and run 3 succeeds, so two Retry answers give
        // three runs.
        InstallPlcEventRunner([&](int) { return ++runs > c.failures; });
        test::ScriptedOperator asked;
        for (int a : c.answers) asked.Then(a, {}, "TOutRetryDialog");
        GuardedEnd end;
        {
            OperatorScope scope(asked);
            end = RunGuardedPlcEvent(98, "Chyba rychloposuvu");
        }
        EXPECT_TRUE(asked.Done());
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(HaltRequest, c.haltRequest);
        EXPECT_EQ(Halted, c.halted);
        for (const Question& q : asked.questions) EXPECT_EQ(q.items, std::vector<std::string>{"Chyba rychloposuvu"});
    }
    InstallPlcEventRunner({});
    RPlc = saved;
    HaltRequest = Halted = false;
}

// The first event's Retry runs only the first event again; the action runs
// once; a halt at the first event skips the action and the second event.
TEST(GuardedPlcEvent, SequenceRunsTheActionBetweenItsEvents) {
    const TRPlc saved = RPlc;
    RPlc.PlcErrStopMach = 1;
    RPlc.EventProps.assign(100, TPlcEventProps{});
    RPlc.EventProps[70].Retry = 1;
    // An entry is removed once it has failed its event, so event 70 fails on its first run and
    // passes on the retry.
    std::deque<int> failures = {70};
    Ints events;
    InstallPlcEventRunner([&](int e) {
        events.push_back(e);
        if (!failures.empty() && failures.front() == e) {
            failures.pop_front();
            return false;
        }
        return true;
    });
    int actions = 0;
    test::ScriptedOperator asked;
    asked.Then(2, {}, "TOutRetryDialog");
    {
        OperatorScope scope(asked);
        EXPECT_EQ(RunGuardedPlcSequence(70, 71, [&] { ++actions; }, "Chyba"), GuardedEnd::Done);
    }
    EXPECT_EQ(events, (Ints{70, 70, 71}));
    EXPECT_EQ(actions, 1);

    events.clear();
    failures = {70};
    // Without Retry the same failure halts with no dialog, so no operator is scripted here. The
    // action counter is not reset: it must still read 1 from the first sequence.
    RPlc.EventProps[70].Retry = 0;
    EXPECT_EQ(RunGuardedPlcSequence(70, 71, [&] { ++actions; }, "Chyba"), GuardedEnd::Halt);
    EXPECT_EQ(events, Ints{70});
    EXPECT_EQ(actions, 1);
    InstallPlcEventRunner({});
    RPlc = saved;
    HaltRequest = false;
}

}  // namespace
}  // namespace tolvex
