#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/common/MsgUserButtons.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/SimLink.h"
#include "config/Glob.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/io/MachineButtons.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/ScriptedOperator.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/NoisyInputs.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

constexpr char kDio = '3';  // DIO1 of the simulated machine

// The user buttons on the simulated machine's Ip1 and DIO1 (every input
// active high unless a test says otherwise), the PLC events that ran and the
// main window's control-button steps recorded.
class UserButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        sim::MachineSpec spec;
        spec.dio = std::string(1, kDio);
        sim::BuildMachine(link.sim, spec);
        ASSERT_TRUE(link.OpenOver("tcp"));
        LinkOpen = true;
        Glob.IpAdr = Glob.CntAdr = '0';
        Glob.DIo1Adr = kDio;
        Glob.InputLevelMaskIp1 = 0xFFFF;
        savedDio_ = DioUnits;
        DioUnits[1].LevelMask = 0xFFFF;
        Glob.ErrorSleep = 0;
        Glob.ErrorMaxAtempts = 2;
        Glob.TimeoutCmd = 200;
        ComErrReport = 0;
        for (int n = 1; n <= 16; ++n) {
            Glob.InputUsrPlc[n] = 0;
            Glob.InUsrPlcNum[n] = static_cast<uint8_t>(n - 1);
            Glob.InUsrPlcAdr[n] = 0;
            Glob.InUsrPlcEvent[n] = 1;
            SetButtonState(UserPlcButton(n), true);
        }
        UsrBtnBusy = false;
        auto& s = UserButtonServices();
        s.ctrlBtnSaveAndDisable = [this] { calls.push_back("save+disable"); };
        s.ctrlBtnRestore = [this] { calls.push_back("restore"); };
        // The buttons' lamp events succeed and are kept apart.
        InstallPlcEventRunner([this](int e) {
            if (e <= UserPlcEventBase) {
                lampEvents.push_back(e);
                return true;
            }
            events.push_back(e);
            return eventOk;
        });
        link.sim.ClearLog();
    }
    void TearDown() override {
        ResetUserButtonServices();
        InstallPlcEventRunner(nullptr);
        RPlc = TRPlc{};
        DioUnits = savedDio_;
        Halted = false;
        for (int n = 1; n <= 16; ++n) Glob.InputUsrPlc[n] = 0;
    }

    // Held for the timer's first readings, released for the later ones, so
    // it sees the press and waits for the release however slow it runs.
    void PressAndRelease(char unit, uint16_t input) { sim::NoisyInputs(link.sim, unit, {input, input, 0}); }
    // The unit answers its input reads `reads` times, then refuses them.
    void RefuseReadsAfter(int reads) {
        link.sim.Edit([reads](sim::UnitSim& s) {
            s.Main().On("I1", [reads, n = 0](sim::Unit&, const std::string&) mutable {
                return ++n <= reads ? sim::Reply::Ok("01") : sim::Reply::Error(3);
            });
        });
    }

    test::SimLink link;
    bool eventOk = true;
    std::vector<int> events;
    std::vector<int> lampEvents;
    std::vector<std::string> calls;

private:
    TDioUnits savedDio_;
};

TEST_F(UserButtonsTest, PressedAndReleasedButtonRunsItsEventOnRelease) {
    Glob.InputUsrPlc[3] = 1;
    Glob.InUsrPlcNum[3] = 5;
    Glob.InUsrPlcAdr[3] = SelDio1;
    Glob.InUsrPlcEvent[3] = 7;
    PressAndRelease(kDio, 1u << 5);

    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_EQ(events, std::vector<int>{228 + 7});
    EXPECT_EQ(calls, (std::vector<std::string>{"save+disable", "restore"}));
    EXPECT_TRUE(UsrPlcBtnEnabled(3));
    // The button's lamp goes off while its event runs and on again.
    EXPECT_EQ(lampEvents, (std::vector<int>{137, 136}));
    EXPECT_FALSE(UsrBtnBusy);
    const std::vector<std::string> executed = link.sim.Executed();
    ASSERT_FALSE(executed.empty());
    for (const std::string& e : executed) EXPECT_EQ(e.front(), kDio) << e;  // only the button's unit is read
}

// A send in progress (the timer fired inside its wait) or a packet being
// gathered: the round reads nothing and the timer stays on.
TEST_F(UserButtonsTest, RoundIsSkippedWhileTheLinkIsBusy) {
    Glob.InputUsrPlc[1] = 1;
    for (int busy : {1, 2}) {
        LinkSendDepth = busy == 1 ? 1 : 0;
        PacketPos = busy == 2 ? 3 : 0;
        EXPECT_TRUE(MsgTimerTimer()) << busy;
        EXPECT_TRUE(link.sim.Received().empty()) << busy;
    }
    LinkSendDepth = 0;
    PacketPos = 0;
    PressAndRelease('0', 1);
    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_EQ(events, std::vector<int>{229});
}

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
    sim::SetInputs(link.sim, '0', 1);
    for (const auto& c : kSkips) {
        Glob.InputUsrPlc[1] = c.used;
        Glob.InUsrPlcAdr[1] = c.unit;
        Glob.InUsrPlcEvent[1] = c.event;
        SetButtonState(UserPlcButton(1), c.enabled);
        UsrBtnBusy = c.busy;
        MsgTimerTimer();
        EXPECT_TRUE(link.sim.Received().empty()) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(UserButtonsTest, InactiveInputOrActiveLowLevelMeansNotPressed) {
    Glob.InputUsrPlc[1] = 1;  // input 0
    sim::SetInputs(link.sim, '0', 0);
    EXPECT_TRUE(MsgTimerTimer());
    Glob.InputLevelMaskIp1 = 0;  // active low: a 1 is the released state
    sim::SetInputs(link.sim, '0', 1);
    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_FALSE(link.sim.Received().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(calls.empty());
}

// Failed reads are no press, whatever the words they left behind (an
// active-low input reads 0 after a failure).
TEST_F(UserButtonsTest, FailedReadIsNoPress) {
    Glob.InputUsrPlc[1] = 1;  // input 0, active low, released
    Glob.InputLevelMaskIp1 = 0;
    sim::SetInputs(link.sim, '0', 1);
    struct Case {
        const char* name;
        sim::Reply reply;
    } cases[] = {{"refused", sim::Reply::Error(3)}, {"silent", sim::Reply::None()}};
    for (const Case& c : cases) {
        link.sim.Edit([&c](sim::UnitSim& s) {
            s.Main().On("I1", [reply = c.reply](sim::Unit&, const std::string&) { return reply; });
        });
        Halted = false;
        EXPECT_TRUE(MsgTimerTimer()) << c.name;
        EXPECT_TRUE(Halted) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_FALSE(UsrBtnBusy) << c.name;
    }
}

TEST_F(UserButtonsTest, HaltWhileHeldLeavesTheTimerOffAndTheButtonsDisabled) {
    Glob.InputUsrPlc[1] = 1;
    sim::SetInputs(link.sim, '0', 1);  // held for ever
    RefuseReadsAfter(3);               // the unit stops answering while the button is held
    EXPECT_FALSE(MsgTimerTimer());
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(calls, std::vector<std::string>{"save+disable"});
    EXPECT_FALSE(UsrBtnBusy);
}

// The retry dialog names the event as every retry dialog does ("<n>) <name>")
// and offers Ignore as the event's properties allow; Retry runs it again.
TEST_F(UserButtonsTest, FailedEventOffersRetryAndRepeatsOnRetry) {
    Glob.InputUsrPlc[2] = 1;
    Glob.InUsrPlcNum[2] = 0;
    Glob.InUsrPlcEvent[2] = 4;
    RPlc.Use = 1;
    RPlc.EventNames.assign(233, "");
    RPlc.EventNames[232] = "Upínání";
    RPlc.EventProps.assign(233, TPlcEventProps{});
    RPlc.EventProps[232].Retry = 1;
    RPlc.EventProps[232].Ignore = 1;
    eventOk = false;
    PressAndRelease('0', 1);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(static_cast<int>(OutRetryChoice::Retry), {}, OutRetryDialogName)
        .Then(static_cast<int>(OutRetryChoice::Ignore), {}, OutRetryDialogName);
    EXPECT_TRUE(MsgTimerTimer());
    EXPECT_EQ(events, (std::vector<int>{232, 232}));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, "232) Upínání");
    EXPECT_EQ(op.questions[0].items, std::vector<std::string>{"Uživatelská událost4"});
    EXPECT_EQ(op.questions[0].buttons, 1);  // Ignore offered
    EXPECT_EQ(calls, (std::vector<std::string>{"save+disable", "restore", "restore"}));
    EXPECT_TRUE(UsrPlcBtnEnabled(2));
    EXPECT_TRUE(op.Done());
}

// Without the PLC in use, or without the event's retry property, a failed
// event is not offered again.
TEST_F(UserButtonsTest, FailedEventWithoutRetryGoesOn) {
    Glob.InputUsrPlc[1] = 1;
    eventOk = false;
    for (const bool plcUsed : {false, true}) {
        RPlc.Use = plcUsed;
        RPlc.EventProps.assign(230, TPlcEventProps{});
        RPlc.EventProps[229].Retry = !plcUsed;
        events.clear();
        test::ScriptedOperator op;
        OperatorScope scope(op);
        PressAndRelease('0', 1);
        EXPECT_TRUE(MsgTimerTimer()) << plcUsed;
        EXPECT_EQ(events, std::vector<int>{229}) << plcUsed;
        EXPECT_TRUE(op.questions.empty()) << plcUsed;
        EXPECT_TRUE(UsrPlcBtnEnabled(1));
    }
}

}  // namespace
}  // namespace tolvex
