#include "machine/toolchange/AtcRetryDialogLogic.h"

#include <gtest/gtest.h>

#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/OutputLink.h"

namespace tolvex::test {
namespace {

using AtcRetryDialogTest = OutputLinkTest;

// Each button sets its choice and runs its event; a failed event keeps the
// dialog open after End in the retry dialog, passes on Ignore. Closing by
// any other means leaves Retry.
TEST_F(AtcRetryDialogTest, ButtonsRunTheirEventsAndSetTheChoice) {
    RPlc.Use = 1;
    RPlc.EventProps.assign(200, TPlcEventProps{});
    RPlc.EventNames.assign(200, std::string("Event"));
    const struct {
        bool (*click)();
        int event;
        uint8_t choice;
        const char* endLine;
    } cases[] = {{AtcRetryRetryClick, 175, AtcRetry, "Usr:Retry End"},
                 {AtcRetryEndClick, 176, AtcEndWithPlc, "Usr:End with PLC End"},
                 {AtcRetryExitClick, 177, AtcEndNoPlc, "Usr:End no PLC End"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        events.clear();
        AtcRetryFormShow();
        EXPECT_EQ(AtcRetryChoice, AtcRetry);
        EXPECT_TRUE(c.click());
        EXPECT_EQ(events, std::vector<int>{c.event});
        EXPECT_EQ(AtcRetryChoice, c.choice);
        EXPECT_TRUE(Logged(c.endLine));

        // Failed, with the retry dialog: End keeps the ATC dialog open.
        Props(c.event, true, false);
        failures = {c.event};
        op.Then(static_cast<int>(OutRetryChoice::End), {}, OutRetryDialogName);
        EXPECT_FALSE(c.click());
    }
    EXPECT_TRUE(Logged("Usr:Retry End (err)"));
    AtcRetryFormShow();
    AtcRetryFormClose();
    EXPECT_TRUE(Logged("Sys:AtcRetry Close:Retry"));
}

// The lamps: not done grey, waiting yellow, OK lime, error red.
TEST_F(AtcRetryDialogTest, LampsAndLabels) {
    UpdateAtcRetryDialog({LampNotDone, LampWaiting, LampOk, LampError, LampNotDone, LampWaiting}, 4, 9);
    EXPECT_EQ(AtcRetryView.unloadInfo, "Vrácení T4");
    EXPECT_EQ(AtcRetryView.loadInfo, "Vyzvednutí T9");
    EXPECT_EQ(AtcRetryView.brush, (std::array<std::string, 6>{"grey", "yellow", "lime", "red", "grey", "yellow"}));
    EXPECT_EQ(AtcRetryView.value, (std::array<std::string, 6>{"Neproved.", "Čeká", "OK!", "CHYBA", "Neproved.", "Čeká"}));
}

}  // namespace
}  // namespace tolvex::test
