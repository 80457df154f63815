/*
 * Runs the USB transport against a simulated device and checks how it opens, what a failing step
 * shows the operator and how a line is read within a time-out. The device sits on a unit
 * simulator, so a line written over USB is answered as a unit would answer it. ComWriteRaw and
 * ComReadLine reach the USB link only while Glob.ComTransport is 2. Glob outlives a test, so
 * changed settings are put back at its end.
 */
#include <gtest/gtest.h>

#include "base/Operator.h"
#include "comm/link/Transports.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"
#include "support/FakeClock.h"
#include "support/ScriptedOperator.h"
#include "unitsim/SimUsbDevice.h"

namespace tolvex {
namespace {

using sim::Fault;

TEST(UsbLink, OpensByDescriptionWithTheLinkSettings) {
    sim::UnitSim units;
    sim::SimUsbDevice device(units, "CNC LINK");
    Glob.Baud = 921600;
    ASSERT_TRUE(UsbOpen("CNC LINK"));
    EXPECT_EQ(device.baud, 921600u);
    EXPECT_EQ(device.dataBits, 8);
    EXPECT_EQ(device.stopBits, 0);
    EXPECT_EQ(device.parity, 0);
    EXPECT_EQ(device.flow, 0);
    UsbClose();
    EXPECT_FALSE(device.IsOpen());
    Glob.Baud = 115200;
}

TEST(UsbLink, FailingStepShowsItsNameAndStatus) {
    struct Case {
        std::string description;
        std::string failing;
        FtStatus status;
        std::string shown;
    };
    // An empty step name injects no failure. The first row fails because the only device present
    // is described as CNC LINK, not OTHER.
    const Case cases[] = {
        {"OTHER", "", 0, "Open_USB - Device Not Found...."},
        {"CNC LINK", "SetBaudRate", 6, "SetBaudRate - Invalid Parameter ..."},
        {"CNC LINK", "SetDataCharacteristics", 4, "SetDataCharacteristics - General IO Error..."},
        {"CNC LINK", "SetFlowControl", 9, "SetFlowControl"},
    };
    for (const Case& c : cases) {
        sim::UnitSim units;
        sim::SimUsbDevice device(units, "CNC LINK");
        if (!c.failing.empty()) device.FailWith(c.failing, c.status);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        // The reply is queued first because UsbOpen asks its question before it returns.
        op.Then(1, {}, "TTolvMsgDialog");
        EXPECT_FALSE(UsbOpen(c.description));
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text, c.shown);
        EXPECT_EQ(op.questions[0].kind, 1);
        EXPECT_EQ(op.questions[0].buttons, 4);
    }
}

TEST(UsbLink, ErrorStatusTexts) {
    // Status 9 has no text of its own, so only the step's name is shown, without the dash.
    const std::pair<FtStatus, std::string> cases[] = {
        {1, "S - Invalid Handle..."},          {2, "S - Device Not Found...."},
        {3, "S - Device Not Opened..."},       {4, "S - General IO Error..."},
        {5, "S - Insufficient Resources..."},  {6, "S - Invalid Parameter ..."},
        {9, "S"},
    };
    test::ScriptedOperator op;
    OperatorScope scope(op);
    UsbError("S", 0);  // success shows nothing
    for (const auto& [status, text] : cases) {
        op.Then(1);
        UsbError("S", status);
        EXPECT_EQ(op.questions.back().text, text);
    }
    // One question for each row also proves that the status 0 call before the loop added none.
    EXPECT_EQ(op.questions.size(), std::size(cases));
}

TEST(UsbLink, ReadsALineAndTimesOutWithNothing) {
    test::FakeClock clock;
    sim::UnitSim units;
    sim::SimUsbDevice device(units, "CNC LINK");
    ASSERT_TRUE(UsbOpen("CNC LINK"));
    Glob.ComTransport = 2;

    ComWriteRaw("!0?\r");
    std::string text;
    ASSERT_TRUE(ComReadLine(300, text));
    EXPECT_EQ(text, "0,SIM 1.0");

    units.Inject(Fault::Drop);
    ComWriteRaw("!0?\r");
    // The old text shows that a failed read empties the string instead of leaving the last line in
    // it.
    text = "old";
    EXPECT_FALSE(ComReadLine(300, text));
    EXPECT_EQ(text, "");

    // An answer later than the time-out is not waited for.
    units.Inject(Fault{Fault::Delay, 500});
    // The answer is due at 500. The first read gives up at 300 with nothing; the second may wait
    // until 600 and so gets the line.
    ComWriteRaw("!0Q\r");
    EXPECT_FALSE(ComReadLine(300, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(ComReadLine(300, text));
    EXPECT_EQ(text, "0,10000001");

    // The dropped and the delayed answer still leave their lines in the log: the faults act on the
    // answer, not on what the units receive.
    EXPECT_EQ(units.Received(), (std::vector<std::string>{"!0?", "!0?", "!0Q"}));
    UsbClose();
    Glob.ComTransport = 1;
}

TEST(UsbLink, FailedQueueQueryEndsTheReadAtOnce) {
    test::FakeClock clock;
    sim::UnitSim units;
    sim::SimUsbDevice device(units, "CNC LINK");
    ASSERT_TRUE(UsbOpen("CNC LINK"));
    device.FailWith("GetQueueStatus", 4);
    std::string text;
    // The time-out is 100000, yet the fake clock must stay below 2000, so the failed query itself
    // has to end the wait.
    EXPECT_FALSE(UsbReadLine(100000, text));
    EXPECT_LT(clock.Now(), 2000u);
    device.FailWith("GetQueueStatus", 0);
    UsbClose();
}

}  // namespace
}  // namespace tolvex
