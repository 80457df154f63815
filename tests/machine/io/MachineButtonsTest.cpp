/*
 * Enables and disables machine buttons and checks which PLC events that runs, what state the
 * button ends in and whether a halt is requested. The fixture's runner stands in for the PLC: it
 * logs each event number and fails as often as a test asks. A test therefore configures a button
 * in Glob, sets the failure count, calls the button function, then compares the log, the state and
 * HaltRequest. The later tests add the retry dialog, answered by a ScriptedOperator, and the case
 * where the PLC is not in use.
 */
#include "machine/io/MachineButtons.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

struct ButtonCase {
    const char* name;
    MachineButton button;
    uint8_t TGlob::*configured;  // nullptr: user PLC button 3
    int on;
    int off;
};

const ButtonCase kButtons[] = {
    {"start", MachineButton::Start, &TGlob::InputStart, 122, 123},
    {"stop", MachineButton::Stop, &TGlob::InputStop, 124, 125},
    {"cover test", MachineButton::CoverTest, &TGlob::InputCover, 128, 129},
    {"key test", MachineButton::KeyTest, &TGlob::InputKey, 126, 127},
    {"reference", MachineButton::Reference, &TGlob::InputRunRef, 132, 133},
    {"tool clamp", MachineButton::ToolClamp, &TGlob::InputTClamp, 130, 131},
    {"user 3", UserPlcButton(3), nullptr, 136, 137},
};

// The PLC events that ran are recorded; the runner fails while `failures`
// is above 0.
class MachineButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        // The event is logged before its result is decided, so failed runs appear in the list too.
        // Each failure uses up one count: with failures at 1, the first run fails and a retry
        // passes.
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            if (failures == 0) return true;
            --failures;
            return false;
        });
    }
    // The runner captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { InstallPlcEventRunner(nullptr); }

    // User buttons are switched on in the InputUsrPlc array, which a pointer to a single TGlob
    // byte cannot name, so a null pointer selects slot 3 there.
    static void Configure(const ButtonCase& c, bool on) {
        if (c.configured)
            Glob.*c.configured = on ? 1 : 0;
        else
            Glob.InputUsrPlc[3] = on ? 1 : 0;
    }
    // Use must be 1 here, because with the PLC out of use a failed event counts as a success. The
    // 200 entries leave room for the highest event number in these tests, 149, and assigning them
    // clears properties set earlier.
    static void FailingEventAsksRetry(int event, bool ignore) {
        RPlc.Use = 1;
        RPlc.EventNames.assign(200, "");
        RPlc.EventProps.assign(200, TPlcEventProps{});
        RPlc.EventProps[static_cast<size_t>(event)].Retry = 1;
        RPlc.EventProps[static_cast<size_t>(event)].Ignore = ignore ? 1 : 0;
    }

    std::vector<int> events;
    int failures = 0;
};

TEST_F(MachineButtonsTest, AConfiguredButtonRunsItsOwnEventOnlyWhenItsStateChanges) {
    for (const ButtonCase& c : kButtons) {
        events.clear();
        Configure(c, true);
        EXPECT_TRUE(EnableButton(c.button)) << c.name;
        EXPECT_TRUE(EnableButton(c.button)) << c.name << ": enabling an enabled button";
        EXPECT_EQ(ButtonState(c.button), 1) << c.name;
        EXPECT_TRUE(DisableButton(c.button)) << c.name;
        EXPECT_TRUE(DisableButton(c.button)) << c.name << ": disabling a dark button";
        EXPECT_EQ(ButtonState(c.button), 0) << c.name;
        // Four calls leave two entries: the repeated enable and disable return true without
        // running an event.
        EXPECT_EQ(events, (std::vector<int>{c.on, c.off})) << c.name;
    }
}

TEST_F(MachineButtonsTest, AButtonTheMachineDoesNotHaveChangesItsStateOnly) {
    for (const ButtonCase& c : kButtons) {
        Configure(c, false);
        EXPECT_TRUE(EnableButton(c.button)) << c.name;
        EXPECT_EQ(ButtonState(c.button), 1) << c.name;
        EXPECT_TRUE(DisableButton(c.button)) << c.name;
        EXPECT_EQ(ButtonState(c.button), 0) << c.name;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(MachineButtonsTest, UserButtonsHaveAPairOfEventsEachAndNoneBeyondSixteen) {
    // All sixteen are configured, so a refusal below comes from the number and not from a missing
    // button.
    for (int n = 1; n <= 16; ++n) Glob.InputUsrPlc[static_cast<size_t>(n)] = 1;
    EXPECT_TRUE(UsrPlcBtnEnab(1));
    EXPECT_TRUE(UsrPlcBtnEnab(16));
    EXPECT_TRUE(UsrPlcBtnEnabled(1));
    EXPECT_TRUE(UsrPlcBtnEnabled(16));
    EXPECT_FALSE(UsrPlcBtnEnabled(2));
    EXPECT_EQ(events, (std::vector<int>{134, 149}));
    // Numbers outside 1 to 16 return false before an event runs, which is why the log still holds
    // two entries.
    EXPECT_FALSE(UsrPlcBtnEnab(0));
    EXPECT_FALSE(UsrPlcBtnEnab(17));
    EXPECT_FALSE(UsrPlcBtnEnabled(17));
    EXPECT_EQ(events.size(), 2u) << "the cover test's events 128/129 are not the user buttons'";
}

// A failed lamp event: the retry dialog's Retry runs it again, Ignore
// succeeds, End raises the halt with the event and leaves the state.
TEST_F(MachineButtonsTest, AFailedEventFollowsTheRetryDialog) {
    Glob.InputStop = 1;
    FailingEventAsksRetry(124, true);
    {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(static_cast<int>(OutRetryChoice::Retry), {}, OutRetryDialogName);
        failures = 1;
        EXPECT_TRUE(StopBtnEnab());
        EXPECT_EQ(events, (std::vector<int>{124, 124}));
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].items.at(0), "Chyba PLC tl.Stop");
    }
    {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(static_cast<int>(OutRetryChoice::End), {}, OutRetryDialogName);
        // The Retry block left the button enabled, and enabling it again would run no event, so
        // there would be no failure to answer.
        SetButtonState(MachineButton::Stop, false);
        failures = 1;
        EXPECT_FALSE(StopBtnEnab());
        EXPECT_EQ(ButtonState(MachineButton::Stop), 0);
        EXPECT_TRUE(HaltRequest);
    }
    // Cleared so that the check after Ignore sees only a halt raised by that answer. The button is
    // still off after End, so the event runs again without a reset.
    HaltRequest = false;
    {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(static_cast<int>(OutRetryChoice::Ignore), {}, OutRetryDialogName);
        failures = 1;
        EXPECT_TRUE(StopBtnEnab());
        EXPECT_EQ(ButtonState(MachineButton::Stop), 1);
        EXPECT_FALSE(HaltRequest);
    }
}

TEST_F(MachineButtonsTest, AFailedEventWithoutTheDialogHaltsAtOnceAndWithoutThePlcSucceeds) {
    Glob.InputRunRef = 1;
    RPlc.Use = 1;
    failures = 1;
    EXPECT_FALSE(RefBtnEnab());
    EXPECT_EQ(ButtonState(MachineButton::Reference), 0);
    EXPECT_TRUE(HaltRequest);
    HaltRequest = false;
    RPlc.Use = 0;
    // The first failure used up the count, so it is set again. The halted call left the state at
    // 0, so this call does run the event.
    failures = 1;
    EXPECT_TRUE(RefBtnEnab()) << "an event that fails while the PLC is not in use";
    EXPECT_EQ(ButtonState(MachineButton::Reference), 1);
    EXPECT_FALSE(HaltRequest);
}

}  // namespace
}  // namespace tolvex
